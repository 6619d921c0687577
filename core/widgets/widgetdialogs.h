#pragma once

#include "core/dialogs.h"

// Shows the program's boxes as real windows: its own message, input and about boxes, and the
// platform's standard box.
namespace orv::core {

struct AppInfo;
class Language;

class WidgetDialogs final : public Dialogs {
public:
    WidgetDialogs(const AppInfo& app, const Language* language = nullptr) : m_app(app), m_language(language) { }
    // The language exists only after the services that need these boxes: it is set later.
    void setLanguage(const Language* language) { m_language = language; }

    int muestraMsgBox(const MsgBoxRequest& request) override;
    int systemBox(const QString& text, const QString& caption, SysIcon icon, SysButtons buttons) override;
    QString pideDato(const QString& title, const QString& prompt, const QString& initial) override;
    void about() override;

private:
    QString tr_(const char* key) const;

    const AppInfo& m_app;
    const Language* m_language;
};

} // namespace orv::core
