#include "framework/TextField.h"

#include <QEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {
// The line edit's own default would cut a text at 32 767 characters.
constexpr int kNoLimit = std::numeric_limits<int>::max();

bool BreaksLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

// The events by which text comes into a line edit; a mouse button pastes the selection, and the
// context menu pastes too.
bool BringsText(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// A line holds no line break, whatever brings it (keys, a paste, a drop, an input method, code):
// an address copied with its line end must still be the address. The blanks stay. Qt's line edit
// would clear its undo history to take a text its validator changed, so an edit that brings a
// break is refused instead, which leaves the text and its history as they were, and then made
// again without the break, to be undone like any other edit.
class OneLineEdit : public QLineEdit {
public:
    OneLineEdit()
    {
        setValidator(new Validator(*this));
        // A text set since the refusal is not the one the edit was made on.
        connect(this, &QLineEdit::textChanged, this, [this] { refused_.reset(); });
    }

protected:
    // An edit refused during an event that brings text is made again once the event is done, and
    // one still waiting is made before such an event: the next keys or text must follow it. Other
    // events can come in the middle of the line edit's own work, which must not be cut into.
    bool event(QEvent* event) override
    {
        const bool bringsText = BringsText(event->type());
        if (bringsText)
            MakeRefusedEdit();
        const bool handled = QLineEdit::event(event);
        if (bringsText)
            MakeRefusedEdit();
        return handled;
    }

private:
    class Validator : public QValidator {
    public:
        explicit Validator(OneLineEdit& line) : QValidator(&line), line_(line) {}

        State validate(QString& input, int& position) const override
        {
            if (std::none_of(input.cbegin(), input.cend(), BreaksLine))
                return Acceptable;
            // An edit being made is the line edit's own text, with a history to undo it by; a
            // text set whole has none, nor has a text offered from outside.
            const bool beingEdited = input == line_.text() && line_.isUndoAvailable();
            position -= static_cast<int>(std::count_if(input.cbegin(), input.cbegin() + position, BreaksLine));
            input.removeIf(BreaksLine);
            if (!beingEdited)
                return Acceptable;
            line_.Refuse(input, position);
            return Invalid;
        }

    private:
        OneLineEdit& line_;
    };

    struct Edit {
        QString text;
        int cursor;
    };

    void Refuse(const QString& text, int cursor)
    {
        refused_ = Edit {text, cursor};
        // An edit that comes by no event that brings text, such as the Edit menu's Paste, is made
        // again once the event loop turns.
        QMetaObject::invokeMethod(
            this, [this] { MakeRefusedEdit(); }, Qt::QueuedConnection);
    }

    // Replaces the part of the text that differs from the refused edit's, as one edit that ends at
    // the edit's cursor, as the text it brought did.
    void MakeRefusedEdit()
    {
        if (!refused_)
            return;
        const auto [wanted, cursor] = *std::exchange(refused_, std::nullopt);
        const QString now = text();
        if (now == wanted)
            return;
        const qsizetype afterLength = std::min(wanted.size() - cursor, now.size());
        const qsizetype after = std::mismatch(now.crbegin(), now.crbegin() + afterLength, wanted.crbegin()).first - now.crbegin();
        const qsizetype beforeLength = std::min(now.size(), wanted.size()) - after;
        const qsizetype before = std::mismatch(now.cbegin(), now.cbegin() + beforeLength, wanted.cbegin()).first - now.cbegin();
        setSelection(static_cast<int>(before), static_cast<int>(now.size() - after - before));
        insert(wanted.mid(before, wanted.size() - after - before));
    }

    std::optional<Edit> refused_;
};
}

TextField::TextField(Window& window) : TextEdit(window, NewOnMainThread<OneLineEdit>())
{
    Field()->setMaxLength(kNoLimit);
    // Neither the read-only flag nor a validator holds off an accessibility tool's edit: one made
    // while program code waits is undone.
    QObject::connect(
        Field(), &QLineEdit::textChanged, Field(), [this] { TakeOrUndoChange([this] { text_ = Text(); }, [this] { SetText(text_); }); });
}

QLineEdit* TextField::Field() const
{
    return WidgetAs<QLineEdit>();
}

const PropertyTable& TextField::DeclaredProperties() const
{
    // The Tab key always moves the focus on: a field holds no tabs.
    // clang-format off
    static const PropertyTable table = Extend(TextEdit::DeclaredProperties(), {
        Declare<TextField, bool>("Password", [](TextField& t, bool v) { t.SetPassword(v); }),
        Declare<TextField, const std::string&>("CueText", [](TextField& t, const std::string& v) { t.SetCueText(v); }),
        Declare<TextField, std::int32_t>("LimitText", [](TextField& t, std::int32_t v) { t.SetLimitText(v); }),
        Ignore<bool>("AcceptTabs"),
    });
    // clang-format on
    return table;
}

std::string TextField::Text() const
{
    return Field()->text().toStdString();
}

void TextField::SetText(const std::string& text)
{
    ChangeByProgram([&] { Field()->setText(QString::fromStdString(text)); });
}

bool TextField::ReadOnly() const
{
    return Field()->isReadOnly();
}

void TextField::SetReadOnly(bool readOnly)
{
    Field()->setReadOnly(readOnly);
}

void TextField::SetBorder(bool border)
{
    Field()->setFrame(border);
}

bool TextField::Password() const
{
    return Field()->echoMode() == QLineEdit::Password;
}

void TextField::SetPassword(bool password)
{
    Field()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

std::string TextField::CueText() const
{
    return Field()->placeholderText().toStdString();
}

void TextField::SetCueText(const std::string& text)
{
    Field()->setPlaceholderText(QString::fromStdString(text));
}

void TextField::SetLimitText(int limit)
{
    OnMainThread(limitText_) = limit;
    ChangeByProgram([&] { Field()->setMaxLength(limit > 0 ? limit : kNoLimit); });
}

void TextField::ApplyAlignment(Qt::Alignment alignment)
{
    Field()->setAlignment(alignment | Qt::AlignVCenter);
}
