#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "settings/logic/currency_model.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvella::settings {

class CurrencyTile;

// The currency choice: the server's active currencies in a grid of two columns, the one whose
// name is the chosen one marked (at the start the stored currency's), and Save, which makes
// the chosen currency the business default and stores its symbol and name on this computer.
// The arrow keys move between the tiles and a letter goes to the next name that starts with it.
// A list that cannot be read shows why, with Retry.
class CurrencyScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurrencyScreen)
public:
    explicit CurrencyScreen(AppContext& context, QWidget* parent = nullptr);
    ~CurrencyScreen() override;

    const CurrencyModel& selectedCurrency() const { return m_selected; }
    QList<CurrencyTile*> tiles() const { return m_tiles; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList();
    void mark();
    QCoro::Task<void> save();

    AppContext& m_context;
    CurrencyModel m_selected;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_grid = nullptr;
    QList<CurrencyTile*> m_tiles;
    QPushButton* m_save = nullptr;
    bool m_saving = false;
    state::WatchHandle m_watch;
};

} // namespace orvella::settings
