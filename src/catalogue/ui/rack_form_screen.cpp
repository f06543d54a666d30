/*
 * Builds the form that creates or edits a rack and sends its name, status and linked shelves to
 * the repository. The constructor lays out the widgets and then watches the shelf list; a change
 * there, a pick, a removal and a reset all end in rebuildShelves, which redraws the drop-down and
 * the chips. m_shelves follows the drop-down row by row and m_selected follows the chips, so a
 * widget's index is also the index into its list. Saving goes from submit through runFormSave,
 * which keeps the button busy, to saveRack.
 */
#include "catalogue/ui/rack_form_screen.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/common/status_rule.h"
#include "catalogue/logic/rack_repo.h"
#include "catalogue/ui/screen_support.h"
#include "catalogue/ui/widgets/catalogue_form_frame.h"
#include "catalogue/ui/widgets/chip_wrap.h"
#include "catalogue/ui/widgets/status_combo.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/request_body.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/state/provider_container.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella::catalogue {

namespace {

// Updates the given rack, or creates one without it. It is a free function whose arguments are
// copied into the coroutine, so the request does not touch the form's members if the page closes
// meanwhile; only container has to stay alive.
QCoro::Task<void> saveRack(state::ProviderContainer* container, std::shared_ptr<crud::WriteFeedback> feedback,
    std::optional<RackData> rack, QString name, QList<qint64> shelfIds, QString status)
{
    RackRepo repo(crud::requireClientSession(*container));
    if (rack) {
        auto awaited64
            = repo.updateRack(std::move(feedback), crud::pathId(rack->id), name, *container, shelfIds, status);
        co_await awaited64;
    } else {
        auto awaited65 = repo.createRack(std::move(feedback), name, *container, shelfIds, status);
        co_await awaited65;
    }
}

} // namespace

RackFormScreen::RackFormScreen(
    state::ProviderContainer& container, std::optional<RackData> rack, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_rack(std::move(rack))
{
    const S s;
    const bool editing = m_rack.has_value();
    setObjectName(QStringLiteral("rackFormScreen"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    m_frame = new CatalogueFormFrame(editing ? s.editRack() : s.addNewRack(),
        editing ? QStringLiteral("Update rack details and assigned shelves")
                : QStringLiteral("Create a new rack and link shelves to it"),
        QStringLiteral("▤"), this);
    layout->addWidget(m_frame);

    QLabel* nameLabel = m_frame->addLabel(s.rackName());
    m_name = m_frame->addNameField(editing ? m_rack->name.value_or(QString()) : QString(), s.enterName());
    m_nameError = m_frame->addErrorLine(QStringLiteral("formNameError"));

    QLabel* shelfLabel = m_frame->addLabel(s.selectShelf());
    m_shelfLoading = ui::endlessBar(m_frame, QStringLiteral("rackShelfLoading"));
    m_shelfLoading->setFixedHeight(4);
    m_frame->addRow(m_shelfLoading);
    m_shelfError = new QLabel(m_frame);
    m_shelfError->setObjectName(QStringLiteral("rackShelfError"));
    m_shelfError->setAlignment(Qt::AlignCenter);
    m_shelfError->setWordWrap(true);
    m_frame->addRow(m_shelfError);
    m_shelfCombo = new QComboBox(m_frame);
    m_shelfCombo->setObjectName(QStringLiteral("rackShelfCombo"));
    m_shelfCombo->setPlaceholderText(s.selectShelf());
    m_shelfCombo->setMinimumHeight(40);
    m_frame->addRow(m_shelfCombo);
    m_chips = new ChipWrap(QStringLiteral("▤"), m_frame);
    m_frame->addRow(m_chips);

    QLabel* statusLabel = m_frame->addLabel(s.status());
    m_status = makeStatusCombo(m_frame);
    // Row 0 is the active status and row 1 the inactive one. A new rack starts at 0; an edited
    // rack goes to 1 when isActiveStatus rejects its status.
    m_status->setCurrentIndex(editing && !isActiveStatus(m_rack->status) ? 1 : 0);
    m_frame->addRow(m_status);
    m_statusError = m_frame->addErrorLine(QStringLiteral("formStatusError"));

    m_frame->setButtons(s.resets(), editing ? s.update() : s.save());
    // The texts again in a new language.
    l10n::followLanguage(this, [this, editing, nameLabel, shelfLabel, statusLabel] {
        const S m;
        m_frame->setTitles(editing ? m.editRack() : m.addNewRack(),
                           editing ? QStringLiteral("Update rack details and assigned shelves")
                                   : QStringLiteral("Create a new rack and link shelves to it"));
        nameLabel->setText(m.rackName());
        // Only the placeholder changes with the language; a name already typed stays.
        m_name->setPlaceholderText(m.enterName());
        shelfLabel->setText(m.selectShelf());
        m_shelfCombo->setPlaceholderText(m.selectShelf());
        statusLabel->setText(m.status());
        m_frame->setButtons(m.resets(), editing ? m.update() : m.save());
    });

    // activated reports the user's choices only, so the clear and setCurrentIndex calls in
    // rebuildShelves do not lead back into pickShelf.
    connect(m_shelfCombo, &QComboBox::activated, this, &RackFormScreen::pickShelf);
    connect(m_chips, &ChipWrap::removeRequested, this, &RackFormScreen::removeShelf);
    connect(m_frame, &CatalogueFormFrame::secondaryClicked, this, &RackFormScreen::resetForm);
    connect(m_frame, &CatalogueFormFrame::saveClicked, this, [this] { screens::runDetached(submit()); });

    // Set up after the widgets, since the callback writes to them. The direct call that follows
    // draws the value the provider holds now, without waiting for a change.
    m_shelfWatch = m_container.watch(shelfListProvider, this, [this](const auto&) { rebuildShelves(); });
    rebuildShelves();
}

RackFormScreen::~RackFormScreen() = default;

void RackFormScreen::rebuildShelves()
{
    const auto value = m_container.read(shelfListProvider);
    m_shelfLoading->setVisible(value.isLoading());
    m_shelfError->setVisible(value.hasError());
    m_shelfCombo->setVisible(value.hasData());
    if (value.hasError())
        m_shelfError->setText(QStringLiteral("Shelf List Error: ") + screens::errorTextOf(value));
    // Without data, m_shelves and the drop-down keep their last content together, while the chips
    // below are still redrawn from m_selected.
    if (value.hasData()) {
        m_shelves = value.requireValue().data.value_or(QList<ShelfData>());
        m_shelfCombo->clear();
        for (const ShelfData& shelf : m_shelves)
            m_shelfCombo->addItem(shelf.name.value_or(QString()));
        // No row stays chosen, so the placeholder shows again after each pick; the picked shelves
        // appear as chips instead.
        m_shelfCombo->setCurrentIndex(-1);
        // Editing: the rack's own shelves come back whenever no chip is left.
        if (m_rack && m_selected.isEmpty()) {
            // The linked ids are looked up in the loaded list, whose order the chips take. With
            // linked ids 4 and 9 and a list of 9, 7, 4, the chips are 9, then 4. A linked shelf
            // that the list lacks gets no chip.
            QList<qint64> linked;
            for (const Shelf& shelf : m_rack->shelves.value_or(QList<Shelf>()))
                linked.append(crud::pathId(shelf.id));
            for (const ShelfData& shelf : m_shelves) {
                if (shelf.id && linked.contains(crud::pathId(shelf.id)))
                    m_selected.append(shelf);
            }
        }
    }
    // One entry for each selected shelf, even a nameless one, because removeShelf uses the chip's
    // position as an index into m_selected.
    QStringList names;
    for (const ShelfData& shelf : m_selected)
        names.append(shelf.name.value_or(QStringLiteral("N/A")));
    m_chips->setChips(names);
    m_chips->setVisible(!m_selected.isEmpty());
}

void RackFormScreen::pickShelf(int index)
{
    if (index < 0 || index >= m_shelves.size())
        return;
    const ShelfData shelf = m_shelves.at(index);
    // Shelves are compared by id, so two different shelves with the same name can both be picked.
    const bool already = std::any_of(m_selected.cbegin(), m_selected.cend(),
        [&](const ShelfData& s) { return crud::pathId(s.id) == crud::pathId(shelf.id); });
    if (!already)
        m_selected.append(shelf);
    // Needed for a repeated pick too: it puts the drop-down back to its placeholder.
    rebuildShelves();
}

void RackFormScreen::removeShelf(int chipIndex)
{
    if (chipIndex < 0 || chipIndex >= m_selected.size())
        return;
    // The id is copied out first, because removeIf destroys the element it comes from.
    const qint64 id = crud::pathId(m_selected.at(chipIndex).id);
    m_selected.removeIf([id](const ShelfData& s) { return crud::pathId(s.id) == id; });
    rebuildShelves();
    validate();
}

// Checks both fields before returning, so that both messages can show at once, and clears the
// message of a field that is now right. A name of spaces alone counts as empty. The shelves are
// not checked here but in submit.
bool RackFormScreen::validate()
{
    const S s;
    const bool nameOk = !m_name->text().trimmed().isEmpty();
    const bool statusOk = m_status->currentIndex() >= 0;
    setErrorLine(m_nameError, nameOk ? QString() : s.pleaseEnterRackName());
    setErrorLine(m_statusError, statusOk ? QString() : s.pleaseSelectAStatus());
    return nameOk && statusOk;
}

void RackFormScreen::resetForm()
{
    // When editing, this button closes the page and leaves the rack as it was; only a new rack's
    // form is cleared.
    if (m_rack) {
        navigation::popIfOnTop(this);
        return;
    }
    m_name->clear();
    m_status->setCurrentIndex(0);
    m_selected.clear();
    setErrorLine(m_nameError, {});
    setErrorLine(m_statusError, {});
    rebuildShelves();
}

QCoro::Task<void> RackFormScreen::submit()
{
    // submit is public and can be called while a save runs; the second call then ends before it
    // touches the messages or sends anything.
    if (m_frame->isSaving() || !validate())
        co_return;
    const QString status = statusValue(m_status);
    QList<qint64> shelfIds;
    for (const ShelfData& shelf : m_selected)
        shelfIds.append(crud::pathId(shelf.id));
    if (shelfIds.isEmpty()) {
        screens::showRefusal(this, S().selectAtLeastOneRack());
        co_return;
    }
    crud::LoadingOverlayPort* overlay = screens::overlayOf(m_container);
    if (overlay)
        overlay->showBusy(m_rack ? QStringLiteral("Updating...") : QStringLiteral("Saving..."));
    auto saving = screens::runFormSave(
        this, m_frame,
        [this, overlay, shelfIds, status] {
            return saveRack(&m_container, crud::PageWriteFeedback::make(this, overlay), m_rack, m_name->text(),
                shelfIds, status);
        },
        [overlay] {
            // Runs only when an exception leaves the save. It captures the overlay and not the
            // form, which may be gone by then.
            if (overlay)
                overlay->dismissBusy();
        });
    co_await saving;
}

} // namespace orvella::catalogue
