#include "gateways/dali/dalitype.h"

#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/daliform.h"
#include "gateways/dali/dalilayout.h"
#include "gateways/dali/dalisettings.h"
#include "gateways/dali/dalisignals.h"

namespace orv::gw::dali {

namespace {

// The open form while it is loaded; a form past the start of its unload hears nothing more.
DaliForm* loaded(QDialog* form)
{
    auto* dali = qobject_cast<DaliForm*>(form);
    return dali && dali->DaliOnline() ? dali : nullptr;
}

} // namespace

shell::GatewayType daliType()
{
    shell::GatewayType row;
    row.number = kDali;
    row.signalLayout = &kDaliLayout;
    // The DALI form stays open beside the main window and hears the gateway's replies.
    row.modal = false;
    // The type writes no gateway file: there is nothing to send.
    row.sendsFile = false;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new DaliForm(c); };
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    row.replyPrefix = QString::fromLatin1(kReplyPrefix);
    row.onReply = [](QDialog* form, const QString& line) {
        if (DaliForm* dali = loaded(form))
            dali->DALI_Rec(line);
    };
    row.onOnline = [](QDialog* form, bool online) {
        if (DaliForm* dali = loaded(form))
            dali->UpdateGUIOnline(online);
    };
    return row;
}

} // namespace orv::gw::dali
