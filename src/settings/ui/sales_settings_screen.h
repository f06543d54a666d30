#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace orvella::settings {

// The sale rounding: one dropdown over the six rounding options and Save. The option shown is
// the business record's (taken when the record arrives, until the user picks one; "None" for
// an unknown or missing one); a successful save reads the record again and closes the screen.
class SalesSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesSettingsScreen)
public:
    explicit SalesSettingsScreen(AppContext& context, QWidget* parent = nullptr);
    ~SalesSettingsScreen() override;

    // The key of the option shown.
    QString selectedRoundingMethod() const;

private:
    void takeRecordOption();
    QCoro::Task<void> save();

    AppContext& m_context;
    QComboBox* m_methods = nullptr;
    QPushButton* m_save = nullptr;
    bool m_picked = false;
    bool m_saving = false;
    state::WatchHandle m_watch;
};

} // namespace orvella::settings
