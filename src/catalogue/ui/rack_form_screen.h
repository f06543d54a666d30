#pragma once

#include "catalogue/logic/rack_data.h"
#include "catalogue/logic/shelf_data.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::catalogue {

class CatalogueFormFrame;
class ChipWrap;

// The rack form: the name ("formNameField", message "formNameError"), the shelves picked from
// shelfListProvider ("rackShelfCombo", chips "chipWrap", "rackShelfLoading" while the shelves
// load, "rackShelfError" when they cannot be read), the status ("formStatusCombo") and Reset
// and Save. Save is disabled while a request runs.
class RackFormScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RackFormScreen)
public:
    RackFormScreen(
        state::ProviderContainer& container, std::optional<RackData> rack, QWidget* parent = nullptr);
    ~RackFormScreen() override;

    const QList<ShelfData>& selectedShelves() const { return m_selected; }
    QCoro::Task<void> submit();

private:
    void rebuildShelves();
    void pickShelf(int index);
    void removeShelf(int chipIndex);
    void resetForm();
    bool validate();

    state::ProviderContainer& m_container;
    std::optional<RackData> m_rack;
    QList<ShelfData> m_shelves; // the shelf list as last shown in the drop-down
    QList<ShelfData> m_selected; // the chips, in the order added
    state::WatchHandle m_shelfWatch;

    CatalogueFormFrame* m_frame = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    QProgressBar* m_shelfLoading = nullptr;
    QLabel* m_shelfError = nullptr;
    QComboBox* m_shelfCombo = nullptr;
    ChipWrap* m_chips = nullptr;
    QComboBox* m_status = nullptr;
    QLabel* m_statusError = nullptr;
};

} // namespace orvella::catalogue
