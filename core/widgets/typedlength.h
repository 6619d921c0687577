#pragma once

#include <QLineEdit>
#include <QValidator>
#include <functional>

// Limits what is typed into a line edit, not what the program puts there: a longer text set
// by the program is shown whole and may be shortened, but typing never makes a text longer
// than the limit (a line edit's own maximum length would cut the longer text).
namespace orv::core {

class TypedLength final : public QValidator {
public:
    // A length of 0 or less sets no limit.
    TypedLength(int length, QObject* parent) : QValidator(parent), m_length(length) { }

    void setLength(int length) { m_length = length; }
    int length() const { return m_length; }
    // The program is about to put in a text of this length: it may stay that long.
    void allow(int currentLength) const { m_allowed = currentLength; }

    // Puts a text the program read into `edit` whole, however long it is: typing may then
    // shorten it but never makes it longer than the longer of the text and the limit.
    static void setLoadedText(QLineEdit& edit, const QString& text)
    {
        if (const auto* limit = dynamic_cast<const TypedLength*>(edit.validator()))
            limit->allow(static_cast<int>(text.size()));
        edit.setText(text);
    }

    // A further rule every text must meet (such as a character set); unset, any text does.
    std::function<bool(const QString&)> alsoAccepts;

    State validate(QString& input, int&) const override
    {
        if (alsoAccepts && !alsoAccepts(input))
            return Invalid;
        const qsizetype size = input.size();
        if (m_length > 0 && size > m_length && size > m_allowed)
            return Invalid;
        m_allowed = static_cast<int>(size); // shortening a longer text narrows what it may grow back to
        return Acceptable;
    }

private:
    int m_length;
    mutable int m_allowed = 0;
};

} // namespace orv::core
