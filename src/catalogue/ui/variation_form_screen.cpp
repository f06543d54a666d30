/*
 * Builds and runs the form that creates or edits a variation. The list m_values is the state that
 * counts: adding and removing change it, and rebuild() then redraws the chips and the "no values"
 * line from it. Saving goes from the frame's Save signal through submit(), which checks the name
 * and the values, to saveVariation(), which picks update or create by whether a record was given.
 * The values travel as one string separated by commas, which is why a value holding a comma is
 * refused on entry.
 */
#include "catalogue/ui/variation_form_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/request_body.h"
#include "catalogue/logic/variation_repo.h"
#include "catalogue/ui/screen_support.h"
#include "catalogue/ui/widgets/catalogue_form_frame.h"
#include "catalogue/ui/widgets/status_combo.h"
#include "catalogue/ui/widgets/chip_wrap.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/state/provider_container.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/page_keys.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::catalogue {

namespace {

// Everything but the container is taken by value, so later edits in the form do not reach a
// request already under way. Note that the two repo calls take their arguments in a different
// order.
QCoro::Task<void> saveVariation(state::ProviderContainer* container, std::shared_ptr<crud::WriteFeedback> feedback,
    std::optional<VariationData> record, QString name, QString status, QString values)
{
    VariationRepo repo(crud::requireClientSession(*container));
    if (record) {
        auto awaited74
            = repo.updateVariation(std::move(feedback), crud::pathId(record->id), name, *container, status, values);
        co_await awaited74;
    } else {
        auto awaited75 = repo.createVariation(std::move(feedback), *container, name, status, values);
        co_await awaited75;
    }
}

} // namespace

// With "1,5" accepted, the joined string would read as the two values "1" and "5". An empty result
// means the value may be added.
QString VariationFormScreen::valueRefusal(const QString& value)
{
    if (value.contains(u','))
        return QStringLiteral("A value cannot contain a comma (,): values are sent separated by commas.");
    return {};
}

// The constructor creates the widgets first, then fills them from the record, then connects the
// signals, and calls rebuild() last.
VariationFormScreen::VariationFormScreen(
    state::ProviderContainer& container, std::optional<VariationData> record, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_record(std::move(record))
{
    const S s;
    const bool editing = m_record.has_value();
    setObjectName(QStringLiteral("variationFormScreen"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    m_frame = new CatalogueFormFrame(editing ? s.editVariations() : s.addNewVariation(),
        editing ? QStringLiteral("Update variation attributes and options")
                : QStringLiteral("Define new attributes such as Size, Color, or Material"),
        QStringLiteral("✦"), this);
    layout->addWidget(m_frame);

    QLabel* nameLabel = m_frame->addLabel(s.name());
    m_name = m_frame->addNameField(editing ? m_record->name.value_or(QString()) : QString(), s.enterName());
    m_nameError = m_frame->addErrorLine(QStringLiteral("formNameError"));

    QLabel* valuesLabel = m_frame->addLabel(s.values());
    auto* box = new QFrame(m_frame);
    box->setObjectName(QStringLiteral("variationValuesBox"));
    // The rule names the box by its id, so the border is not inherited by the widgets inside it.
    box->setStyleSheet(
        QStringLiteral("#variationValuesBox { border:1px solid #D8D8D8; border-radius:8px; }"));
    auto* boxLayout = new QVBoxLayout(box);
    m_chips = new ChipWrap(QStringLiteral("🏷"), box);
    boxLayout->addWidget(m_chips);
    auto* entryRow = new QHBoxLayout;
    m_entry = new QLineEdit(box);
    m_entry->setObjectName(QStringLiteral("variationValueField"));
    m_entry->setPlaceholderText(
        QStringLiteral("Type a value and press Enter or Add (e.g. Red, XL, 64GB)..."));
    m_entry->setMinimumHeight(36);
    m_addValue = new QPushButton(s.add(), box);
    m_addValue->setObjectName(QStringLiteral("variationValueAddButton"));
    entryRow->addWidget(m_entry, 1);
    entryRow->addWidget(m_addValue);
    boxLayout->addLayout(entryRow);
    m_frame->addRow(box);
    m_valueError = m_frame->addErrorLine(QStringLiteral("variationValueError"));
    m_valuesError = m_frame->addErrorLine(QStringLiteral("variationValuesError"));

    QLabel* statusLabel = m_frame->addLabel(s.status());
    m_status = makeStatusCombo(m_frame);
    m_frame->addRow(m_status);

    if (editing) {
        // A record without values starts with an empty list and therefore shows the "no values"
        // line at once.
        m_values = m_record->values.value_or(QStringList());
        // Index 0 stands for active and 1 for inactive. Only a status equal to 1 selects the
        // first; an absent status or a 0 selects the second.
        const bool active = m_record->status && m_record->status->toDouble() == 1.0;
        m_status->setCurrentIndex(active ? 0 : 1);
    } else {
        m_status->setCurrentIndex(0);
    }
    m_frame->setButtons(s.resets(), editing ? s.update() : s.save());
    // The texts again in a new language.
    l10n::followLanguage(this, [this, editing, nameLabel, valuesLabel, statusLabel] {
        const S m;
        m_frame->setTitles(editing ? m.editVariations() : m.addNewVariation(),
                           editing ? QStringLiteral("Update variation attributes and options")
                                   : QStringLiteral("Define new attributes such as Size, Color, or Material"));
        nameLabel->setText(m.name());
        m_name->setPlaceholderText(m.enterName());
        valuesLabel->setText(m.values());
        m_addValue->setText(m.add());
        statusLabel->setText(m.status());
        m_frame->setButtons(m.resets(), editing ? m.update() : m.save());
    });

    connect(m_entry, &QLineEdit::returnPressed, this, &VariationFormScreen::addValue);
    // Return in this field has to add a value, while the frame wires Return to its Save button.
    orvella::ui::keepReturn(m_entry);
    connect(m_addValue, &QPushButton::clicked, this, &VariationFormScreen::addValue);
    connect(m_chips, &ChipWrap::removeRequested, this, &VariationFormScreen::removeValue);
    // QComboBox sends activated only when the user chooses an entry, so the setCurrentIndex calls
    // here and in resetForm() do not trigger a rebuild.
    connect(m_status, &QComboBox::activated, this, [this] { rebuild(); });
    connect(m_frame, &CatalogueFormFrame::secondaryClicked, this, &VariationFormScreen::resetForm);
    connect(m_frame, &CatalogueFormFrame::saveClicked, this, [this] { screens::runDetached(submit()); });
    // Needs m_values, the chips, the entry and the error line in place, as it reads or writes all
    // of them.
    rebuild();
}

// Has to follow each change of m_values. With no chips the chip area is hidden, and the message
// shows only while the entry is empty too.
void VariationFormScreen::rebuild()
{
    m_chips->setChips(m_values);
    m_chips->setVisible(!m_values.isEmpty());
    setErrorLine(m_valuesError,
        m_values.isEmpty() && m_entry->text().isEmpty() ? S().pleaseEnterAtLeastOneValues() : QString());
}

// Works on the trimmed text: " Red " is stored as "Red". An empty text or a value already in the
// list is dropped without a message and the entry stays as it is. The comparison is
// case-sensitive, so "red" can stand beside "Red".
void VariationFormScreen::addValue()
{
    const QString value = m_entry->text().trimmed();
    if (value.isEmpty() || m_values.contains(value))
        return;
    const QString refusal = valueRefusal(value);
    // Set before the test, so that an accepted value also clears the refusal left by an earlier
    // one.
    setErrorLine(m_valueError, refusal);
    if (!refusal.isEmpty())
        return;
    m_values.append(value);
    m_entry->clear();
    rebuild();
}

// The index is the chip's position, which matches m_values because rebuild() passes the list on in
// order. An index out of range removes nothing.
void VariationFormScreen::removeValue(int index)
{
    if (index >= 0 && index < m_values.size())
        m_values.removeAt(index);
    rebuild();
}

// While editing, the secondary button leaves the page and restores no field. For a new variation
// it empties the form, and rebuild() comes last so that it sees the cleared list and entry.
void VariationFormScreen::resetForm()
{
    if (m_record) {
        navigation::popIfOnTop(this);
        return;
    }
    m_name->clear();
    m_entry->clear();
    m_values.clear();
    m_status->setCurrentIndex(0);
    setErrorLine(m_nameError, {});
    setErrorLine(m_valueError, {});
    rebuild();
}

// Stops at the first failed check, so a missing name is reported before missing values. The early
// return on isSaving() keeps a second call from sending the request twice, which matters because
// submit() is public and can be called without the button.
QCoro::Task<void> VariationFormScreen::submit()
{
    if (m_frame->isSaving())
        co_return;
    const bool nameOk = !m_name->text().trimmed().isEmpty();
    setErrorLine(m_nameError, nameOk ? QString() : S().pleaseEnterName());
    if (!nameOk)
        co_return;
    // Only values already added count; rebuild() brings the line under the chips up to date.
    if (m_values.isEmpty()) {
        rebuild();
        co_return;
    }
    // Read once before the save starts and captured by value, unlike the name and values, which
    // the lambda reads when it is called.
    const QString status = statusValue(m_status);
    auto saving = screens::runFormSave(this, m_frame, [this, status] {
        return saveVariation(&m_container, crud::PageWriteFeedback::make(this, screens::overlayOf(m_container)),
            m_record, m_name->text(), status, m_values.join(u','));
    });
    co_await saving;
}

} // namespace orvella::catalogue
