/*
 * Runs a page's leave action on Escape, asking first when the page has unsaved changes.
 * leaveOnEscape() sets up the shortcut and an application-wide filter that lets open popups have
 * the key before it. The watch for changes is a named child object of the form holding one flag:
 * user edits raise it, hasUnsavedWork() reads it and forgetUnsavedWork() clears it. A form without
 * a watch counts as unchanged.
 */
#include "core/widgets/page_escape.h"

#include "core/navigation/navigator.h"
#include "core/widgets/confirm_dialog.h"
#include "core/widgets/widget_colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QTextEdit>

namespace orvella::ui {

namespace {

constexpr char kWatchName[] = "unsavedWork";

// An open popup takes Escape before any shortcut of the window sees it: a shortcut over a page
// "with its children" counts the popup of a drop-down on the page as one of them.
class PopupEscape final : public QObject
{
public:
    static void install()
    {
        // The application owns the filter, so the pointer turns null when the application object
        // is destroyed, and a later one gets a new filter.
        static QPointer<PopupEscape> filter;
        if (!filter && qApp) {
            filter = new PopupEscape(qApp);
            qApp->installEventFilter(filter);
        }
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends ShortcutOverride before it matches shortcuts; accepting it makes the key arrive
        // as an ordinary key press instead.
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, but Escape with Shift, Ctrl or Alt is left to the shortcuts.
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            event->accept(); // the key press goes on to the popup
        return false;
    }

private:
    using QObject::QObject;
};

// Text typed to search is not work to be saved. The match is on any part of the object name in
// either case, so "partySearch" counts.
bool isSearch(const QWidget* field)
{
    return field->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive);
}

class UnsavedWork final : public QObject
{
public:
    explicit UnsavedWork(QWidget* form)
        : QObject(form)
        , m_form(form)
    {
        setObjectName(QString::fromLatin1(kWatchName));
        form->installEventFilter(this);
        follow();
    }

    bool changed = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Show)
            follow();
        return false;
    }

private:
    void follow()
    {
        // Runs at construction and again on each show of the form; m_followed keeps a field from
        // being connected twice.
        for (QWidget* field : m_form->findChildren<QWidget*>()) {
            if (m_followed.contains(field) || isSearch(field))
                continue;
            const auto mark = [this] { changed = true; };
            if (auto* line = qobject_cast<QLineEdit*>(field)) {
                // Typed or pasted: the program's own setText() is not the user's.
                connect(line, &QLineEdit::textEdited, this, mark);
            } else if (auto* box = qobject_cast<QComboBox*>(field)) {
                // activated comes only from a choice by the user, not from setCurrentIndex().
                connect(box, &QComboBox::activated, this, mark);
            } else if (auto* text = qobject_cast<QTextEdit*>(field)) {
                // textChanged also fires for text set by the program, so having the focus stands
                // in for an edit by the user.
                connect(text, &QTextEdit::textChanged, this, [this, text] {
                    if (text->hasFocus())
                        changed = true;
                });
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
                connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] {
                    if (plain->hasFocus())
                        changed = true;
                });
            } else if (auto* button = qobject_cast<QAbstractButton*>(field); button && button->isCheckable()) {
                // clicked is not emitted by setChecked(), so boxes ticked by the program do not
                // count.
                connect(button, &QAbstractButton::clicked, this, mark);
            } else {
                continue;
            }
            m_followed.insert(field);
        }
    }

    QWidget* m_form;
    QSet<QObject*> m_followed;
};

UnsavedWork* watchOf(const QWidget* form)
{
    // Looks at direct children only, so the watch of a form nested inside this one is not mistaken
    // for its own.
    return form ? form->findChild<UnsavedWork*>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

// The arguments are taken by value because the coroutine outlives the call that starts it, and the
// page is a QPointer because it may be destroyed while the question is open.
QCoro::Task<void> askThenLeave(QPointer<QWidget> page, std::function<void()> leave)
{
    ConfirmQuestion question;
    question.name = QStringLiteral("leaveUnsaved");
    question.title = QStringLiteral("Leave without saving?");
    question.text = QStringLiteral("What you entered on this page has not been saved and will be lost.");
    question.cancel = QStringLiteral("Stay");
    question.confirm = QStringLiteral("Leave");
    question.confirmColor = widget_colors::kRed;
    auto asked = ConfirmDialog::ask(page, std::move(question));
    const bool leaving = co_await asked;
    if (!page || !leaving)
        co_return;
    // Cleared before leave(), so anything that leave() runs and that checks hasUnsavedWork() does
    // not find the page changed again.
    forgetUnsavedWork(page);
    leave();
}

} // namespace

void keepEscapeForPopups()
{
    PopupEscape::install();
}

QShortcut* leaveOnEscape(QWidget* page, std::function<void()> leave)
{
    keepEscapeForPopups();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setObjectName(QStringLiteral("leaveOnEscape"));
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, page, [page, leave = std::move(leave)] {
        if (hasUnsavedWork(page)) {
            // The task is dropped on purpose: the coroutine keeps running without it and calls
            // leave() itself once the user agrees.
            [[maybe_unused]] auto asking = askThenLeave(QPointer<QWidget>(page), leave);
            return;
        }
        leave();
    });
    return escape;
}

void popPage(QWidget* page)
{
    // maybePop() acts on the navigator's top page, so a page lying under another must not ask for
    // it.
    navigation::Navigator* navigator = navigation::Navigator::of(page);
    if (navigator && navigator->canPop() && navigator->currentPage() == page)
        navigator->maybePop();
}

void watchUnsavedWork(QWidget* form)
{
    // A second call keeps the existing watch together with the changes it has noted.
    if (form && !watchOf(form))
        new UnsavedWork(form);
}

bool hasUnsavedWork(const QWidget* form)
{
    const UnsavedWork* watch = watchOf(form);
    return watch && watch->changed;
}

void forgetUnsavedWork(QWidget* form)
{
    if (UnsavedWork* watch = watchOf(form))
        watch->changed = false;
}

} // namespace orvella::ui
