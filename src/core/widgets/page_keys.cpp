/*
 * Finds a page's search field by widget type or object name to focus or close it, and turns an
 * unclaimed Return in a form into a save. Each submitOnReturn call with usable arguments leaves a
 * ReturnSubmitter filtering the form's events; it asks KeyOrigin, one filter shared by the whole
 * application, which widget the key press reached first. Qt runs application filters before those
 * of a single object, so the origin is recorded by the time the form sees the event.
 */
#include "core/widgets/page_keys.h"

#include "core/widgets/global_search_app_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace orvella::ui {

namespace {

// A dynamic property, so that a widget of any class can carry the mark; where it was not set it
// reads as false.
constexpr char kKeepsReturn[] = "keepsReturn";

// Visibility is taken relative to the page, so a page that is itself hidden still gives its
// widgets a useful answer.
bool shownIn(const QWidget* widget, const QWidget* page)
{
    return widget->isVisibleTo(page) && widget->isEnabled();
}

GlobalSearchAppBar* searchBar(QWidget* page)
{
    for (GlobalSearchAppBar* bar : page->findChildren<GlobalSearchAppBar*>())
        if (shownIn(bar, page))
            return bar;
    return nullptr;
}

bool isSearchField(const QLineEdit* field)
{
    return field->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive);
}

// Where a key press began: a key that a widget leaves goes on to its parents, the same event
// each time; the form learns from here which widget had it first.
class KeyOrigin final : public QObject
{
public:
    // Owned by qApp and deleted with it; the QPointer then turns null, so a later application
    // object gets a new filter.
    static KeyOrigin& instance()
    {
        static QPointer<KeyOrigin> origin;
        if (!origin) {
            origin = new KeyOrigin(qApp);
            qApp->installEventFilter(origin);
        }
        return *origin;
    }

    // The stored address is only compared, not followed, since the event it came from may be gone.
    QWidget* originOf(const QEvent* event) const { return event == m_event ? m_origin.data() : nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The address alone does not prove that it is the same press, because a new event can be
        // created where an old one was. It must also arrive at the parent of its last receiver:
        // from a line edit in a box in the form, box and form leave m_origin at the line edit.
        const bool handedOn = event == m_event && m_last && m_last->parentWidget() == widget;
        if (!handedOn)
            m_origin = widget;
        m_event = event;
        m_last = widget;
        return false;
    }

private:
    using QObject::QObject;

    const QEvent* m_event = nullptr;
    QPointer<QWidget> m_origin;
    QPointer<QWidget> m_last;
};

// The form is its QObject parent, so m_form can be a plain pointer; the save button may be deleted
// earlier, hence the QPointer.
class ReturnSubmitter final : public QObject
{
public:
    ReturnSubmitter(QWidget* form, std::function<void()> submit, QAbstractButton* save)
        : QObject(form)
        , m_form(form)
        , m_submit(std::move(submit))
        , m_save(save)
    {
        // Installs the shared filter now, so that it already sees the first key press.
        KeyOrigin::instance();
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_form || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, which is masked out; Shift, Ctrl or Alt
        // leaves the key alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget* focus = KeyOrigin::instance().originOf(event);
        if (!focus)
            focus = QApplication::focusWidget();
        const auto* line = qobject_cast<QLineEdit*>(focus);
        // These widgets may leave a Return unhandled, and it then arrives here like any other;
        // testing the origin keeps it from saving the form.
        if (focus && (qobject_cast<QAbstractButton*>(focus) || qobject_cast<QTextEdit*>(focus)
                      || qobject_cast<QPlainTextEdit*>(focus) || (line && isSearchField(line))
                      || focus->property(kKeepsReturn).toBool()))
            return false;
        if (m_save) {
            if (!m_save->isVisible() || !m_save->isEnabled())
                return true; // saving already, or nothing to save: the Return is spent
            m_save->click();
        } else if (m_submit) {
            m_submit();
        }
        // Ends the key's way up, so an enclosing form with its own submitter does not save too.
        return true;
    }

private:
    QWidget* m_form;
    std::function<void()> m_submit;
    QPointer<QAbstractButton> m_save;
};

} // namespace

QLineEdit* pageSearchField(QWidget* page)
{
    if (!page)
        return nullptr;
    if (GlobalSearchAppBar* bar = searchBar(page))
        return bar->searchField();
    for (QLineEdit* field : page->findChildren<QLineEdit*>())
        if (isSearchField(field) && shownIn(field, page))
            return field;
    return nullptr;
}

bool focusPageSearch(QWidget* page)
{
    if (!page)
        return false;
    if (GlobalSearchAppBar* bar = searchBar(page)) {
        // tapAction toggles the bar, as closeOpenSearch uses it to close, so it is called only on
        // a closed one. The second test catches a bar that did not open.
        if (!bar->isSearching())
            bar->tapAction();
        if (!bar->isSearching())
            return false;
    }
    QLineEdit* field = pageSearchField(page);
    if (!field)
        return false;
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
    return true;
}

bool closeOpenSearch(QWidget* page)
{
    QLineEdit* field = pageSearchField(page);
    if (!field || !field->hasFocus())
        return false;
    if (GlobalSearchAppBar* bar = searchBar(page)) {
        if (!bar->isSearching())
            return false;
        bar->tapAction();
        return true;
    }
    // With nothing to empty, false leaves Escape free for the caller's next use, such as going
    // back.
    if (field->text().isEmpty() || field->isReadOnly())
        return false;
    field->clear();
    return true;
}

void submitOnReturn(QWidget* form, QAbstractButton* save)
{
    if (form && save)
        new ReturnSubmitter(form, {}, save);
}

void submitOnReturn(QWidget* form, std::function<void()> submit)
{
    if (form && submit)
        new ReturnSubmitter(form, std::move(submit), nullptr);
}

void keepReturn(QWidget* field)
{
    if (field)
        field->setProperty(kKeepsReturn, true);
}

} // namespace orvella::ui
