/*
 * Builds the name form from its spec and runs its save. The constructor fills the texts first,
 * creates the widgets from them and wires Save and Enter to submit(). That method checks the name,
 * then the user's right, and only then starts the spec's save. A language change goes through
 * applyTexts, which refreshes the widgets in place and leaves the typed name and the switch alone.
 */
#include "catalogue/ui/name_form_screen.h"

#include "catalogue/ui/screen_support.h"
#include "catalogue/ui/widgets/catalogue_form_frame.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/s.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/ui/layout_kit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::catalogue {

NameFormScreen::NameFormScreen(NameFormSpec spec, QWidget* parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("nameFormScreen"));
    // Must run before the widgets are made, as they take their texts from the spec. The function
    // receives the spec that holds it, so it must not replace its own texts member.
    if (m_spec.texts)
        m_spec.texts(m_spec);
    auto* layout = ui::column(this, {0, 0, 0, 0});
    m_frame = new CatalogueFormFrame(m_spec.title, m_spec.subtitle, m_spec.icon, this);
    layout->addWidget(m_frame);

    m_label = m_frame->addLabel(m_spec.label);
    m_name = m_frame->addNameField(m_spec.initialName, m_spec.hint);
    m_name->setClearButtonEnabled(true);
    m_name->setStyleSheet(
        QStringLiteral("QLineEdit { border:1px solid #D8D8D8; border-radius:8px; padding:0 10px; }"));
    m_nameError = m_frame->addErrorLine(QStringLiteral("formNameError"));

    // Tests presence, not the value: a given false still shows the row, with the switch off.
    if (m_spec.initialActive) {
        auto* box = new QFrame(m_frame);
        box->setObjectName(QStringLiteral("formStatusBox"));
        box->setStyleSheet(QStringLiteral("#formStatusBox { background:#F8FAFC; border:1px solid #E2E8F0;"
                                          " border-radius:8px; }"));
        auto* row = ui::row(box, {12, 8, 12, 8});
        m_statusDot = new QLabel(box);
        m_statusDot->setFixedSize(10, 10);
        m_statusText = new QLabel(box);
        m_statusText->setObjectName(QStringLiteral("formStatusText"));
        m_switch = new QCheckBox(box);
        m_switch->setObjectName(QStringLiteral("formStatusSwitch"));
        m_switch->setChecked(*m_spec.initialActive);
        row->addWidget(m_statusDot);
        row->addWidget(m_statusText, 1);
        row->addWidget(m_switch);
        m_frame->addRow(box);
        connect(m_switch, &QCheckBox::toggled, this, [this] { updateStatusRow(); });
        // The switch was set before its signal was connected, so the first dot and text must be
        // drawn by hand.
        updateStatusRow();
    }

    m_frame->setButtons(m_spec.cancelText, m_spec.saveText);
    // Connected only with a texts function, because applyTexts calls it unchecked and an empty
    // std::function throws.
    if (m_spec.texts)
        connect(&S::changes(), &LocaleChangeNotifier::changed, this, &NameFormScreen::applyTexts);
    connect(m_frame, &CatalogueFormFrame::secondaryClicked, this, [this] {
        navigation::popIfOnTop(this);
    });
    connect(m_frame, &CatalogueFormFrame::saveClicked, this, [this] { screens::runDetached(submit()); });
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!isSaving())
            screens::runDetached(submit());
    });
    // Waits for the next turn of the event loop, since the page is not yet shown while it is being
    // constructed. With the field as context, the timer does nothing once the field is gone.
    QTimer::singleShot(0, m_name, [name = QPointer<QLineEdit>(m_name)] {
        if (name)
            name->setFocus();
    });
}

void NameFormScreen::applyTexts()
{
    // Keeps the old message before the spec is overwritten; without it a shown empty-name error
    // could not be recognised and translated. An error line with another text is left as it is.
    const QString shownEmpty = m_spec.emptyMessage;
    m_spec.texts(m_spec);
    m_frame->setTitles(m_spec.title, m_spec.subtitle);
    m_label->setText(m_spec.label);
    m_name->setPlaceholderText(m_spec.hint);
    m_frame->setButtons(m_spec.cancelText, m_spec.saveText);
    if (m_nameError->isVisible() && m_nameError->text() == shownEmpty)
        setErrorLine(m_nameError, m_spec.emptyMessage);
    if (m_switch)
        updateStatusRow();
}

bool NameFormScreen::isSaving() const
{
    return m_frame->isSaving();
}

// Needs the switch, so callers must first know that the status row exists.
void NameFormScreen::updateStatusRow()
{
    const bool active = m_switch->isChecked();
    // The radius is half of the dot's fixed 10 pixels, which makes it round; change both together.
    m_statusDot->setStyleSheet(QStringLiteral("background:%1; border-radius:5px;")
                                   .arg(active ? QStringLiteral("#16A34A") : QStringLiteral("#9CA3AF")));
    m_statusText->setText(S().status() + QStringLiteral(" (")
        + (active ? QStringLiteral("Active") : QStringLiteral("Inactive")) + u')');
}

QCoro::Task<void> NameFormScreen::submit()
{
    // Save clicks arrive here unchecked, so this guard is what stops a second save during a
    // running one.
    if (isSaving())
        co_return;
    // "  Box " is saved as "Box", while a name of spaces only counts as empty and stops here,
    // before the right is asked.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        setErrorLine(m_nameError, m_spec.emptyMessage);
        co_return;
    }
    setErrorLine(m_nameError, {});
    if (m_spec.refusal) {
        if (const auto refused = m_spec.refusal()) {
            screens::showRefusal(this, *refused);
            co_return;
        }
    }
    // Without a status row the save is told true.
    const bool active = m_switch ? m_switch->isChecked() : true;
    // The lambda holds copies of the save function, name and switch state, so later typing does
    // not change what is saved.
    auto saving = screens::runFormSave(
        this, m_frame, [save = m_spec.save, page = this, name, active] { return save(page, name, active); });
    co_await saving;
}

} // namespace orvella::catalogue
