#pragma once

#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <functional>

// Limits what is typed into a line edit, not what the program puts there: a longer text set
// by the program is shown whole and may be shortened, but typing never makes a text longer
// than the limit (a line edit's own maximum length would cut the longer text).
namespace orv::core {

class TypedLength final : public QValidator {
public:
    // A length of 0 or less sets no limit. `edit` is the line edit the validator serves.
    TypedLength(int length, QLineEdit* edit) : QValidator(edit), m_edit(edit), m_length(length), m_text(edit->text()) { }

    void setLength(int length) { m_length = length; }
    int length() const { return m_length; }

    // A further rule every typed text must meet (such as a character set); unset, any text does.
    std::function<bool(const QString&)> alsoAccepts;

    // What the user adds may make the text as long as the limit, or as long as the text already
    // was when that is longer; of a longer insertion (a paste) the first characters stay as far
    // as they fit. A text the user did not add to stays whole: one the program put in (setText
    // starts a fresh history, so nothing can be undone) and one an undo or redo brought back
    // (something is left to redo, or the text was reached through the history). Each accepted
    // text is what the next one is measured from, so the limit holds after any of them.
    State validate(QString& input, int& pos) const override
    {
        if (!typedByTheUser()) {
            m_text = input;
            return Acceptable;
        }
        if (alsoAccepts && !alsoAccepts(input))
            return Invalid;
        const qsizetype room = std::max<qsizetype>(m_length, m_text.size());
        const qsizetype excess = input.size() - room;
        if (m_length <= 0 || excess <= 0) {
            m_text = input;
            return Acceptable;
        }
        // The insertion ends at the cursor and is at least `excess` long: its last characters go.
        const qsizetype end = std::clamp<qsizetype>(pos, excess, input.size());
        const QString kept = input.left(end - excess) + input.mid(end);
        // Nothing of it fits: the edit takes the key back itself, keeping its undo history.
        if (kept == m_text)
            return Invalid;
        // A text changed here would replace the edit's whole undo history. The edit takes the
        // insertion back instead, and what fits of it is inserted anew as soon as the edit is
        // done: one step Ctrl+Z undoes, after what was typed before it.
        const QString before = m_text;
        const qsizetype tail = input.size() - end; // what follows the insertion
        qsizetype from = 0;                        // where the insertion starts: what both texts begin with
        while (from < end - excess && from < before.size() - tail && before[from] == input[from])
            ++from;
        const QString fits = input.mid(from, end - excess - from);
        QMetaObject::invokeMethod(
            m_edit,
            [edit = m_edit, before, from, tail, fits] {
                // Something else changed the text meanwhile: that change stands.
                if (edit->text() != before)
                    return;
                edit->setSelection(static_cast<int>(from), static_cast<int>(before.size() - tail - from));
                edit->insert(fits);
            },
            Qt::QueuedConnection);
        return Invalid;
    }

private:
    // A change the user typed, pasted or dropped is the newest step of the edit's history: it
    // can be undone and nothing is left to redo. A redo that reaches the newest step looks the
    // same; it brings back a text that the user typed within the room of its time, which the
    // history holds, so it is never longer than the room and passes as typed.
    bool typedByTheUser() const { return m_edit->isUndoAvailable() && !m_edit->isRedoAvailable(); }

    QLineEdit* m_edit;
    int m_length;
    mutable QString m_text; // the edit's text after the last change it took
};

} // namespace orv::core
