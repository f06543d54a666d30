#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "ledger/logic/ledger_party_rules.h"
#include "ledger/ui/ledger_screens.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvella::ledger {

class LedgerPartyModel;

// The ledger party list: the due summary of the chosen type, the search field (with the focus;
// Ctrl+F returns to it) and the type filter sheet, the parties as tiles (two columns above 600
// pixels), each opening the party's ledger by click, arrows and Return. In report mode a PDF
// button prints the customer or supplier ledger report of the parties shown.
class LedgerPartyListScreen final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LedgerPartyListScreen)
public:
    LedgerPartyListScreen(AppContext& context, bool isReport, QString partyKind, LedgerScreenHooks hooks,
                          QWidget* parent = nullptr);
    ~LedgerPartyListScreen() override;

    const QString& selectedPartyType() const { return m_selectedPartyType; }
    void setSelectedPartyType(const QString& key);
    // Opens the type filter sheet.
    void showFilterSheet();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();
    void refill();
    void openParty(int row);
    void exportPdf();
    void refreshData();

    LedgerScreenHooks m_hooks;
    bool m_isReport;
    QString m_partyKind;
    LedgerListMode m_mode;
    QString m_selectedPartyType;
    QString m_searchQuery;
    RefreshGuard* m_refresh = nullptr;

    state::WatchHandle m_partiesWatch;
    state::WatchHandle m_businessWatch;

    QStackedWidget* m_screenState = nullptr;
    QLabel* m_screenError = nullptr;
    QPushButton* m_pdf = nullptr;
    QStackedWidget* m_bodyState = nullptr;
    QLabel* m_bodyError = nullptr;
    QWidget* m_summary = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clear = nullptr;
    QToolButton* m_filter = nullptr;
    QStackedWidget* m_listState = nullptr;
    QListView* m_list = nullptr;
    LedgerPartyModel* m_model = nullptr;
    QWidget* m_content = nullptr;
};

} // namespace orvella::ledger
