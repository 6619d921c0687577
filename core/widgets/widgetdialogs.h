#pragma once

#include "core/dialogs.h"

class QWidget;

// Shows the program's boxes as real windows.
namespace orv::core {

struct AppInfo;
class Language;

class WidgetDialogs final : public Dialogs {
public:
    WidgetDialogs(const AppInfo& app, const Language* language = nullptr) : m_app(app), m_language(language) {}
    void setLanguage(const Language* language) { m_language = language; }

    int muestraMsgBox(const MsgBoxRequest& request) override;
    int systemBox(const QString& text, const QString& caption, SysIcon icon, SysButtons buttons) override;
    QString pideDato(const QString& title, const QString& prompt, const QString& initial) override;
    void about() override;

private:
    const AppInfo& m_app;
    const Language* m_language;
};

} // namespace orv::core
