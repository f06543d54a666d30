#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "core/state/watch_handle.h"
#include "ledger/logic/party_ledger_filter_param.h"
#include "ledger/ui/ledger_screens.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace orvella::ledger {

class LedgerTableModel;
class PartyLedgerNotifier;

// One party's ledger: the period menu (All, seven periods, Custom Date with From and To), the
// rows page by page (the next page when the reader nears the end, by wheel, scroll bar or
// keys), references that open their sale, purchase or due receipt, the balance of the last
// row loaded, and the PDF and spreadsheet of the rows loaded. A first-page load that fails (also
// a reload over rows on show) shows its error with Retry in place of the rows; the bottom bar
// then shows "-" and both exports answer with the error and write nothing.
class PartyLedgerScreen final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyLedgerScreen)
public:
    PartyLedgerScreen(AppContext& context, QString partyId, QString partyName, LedgerScreenHooks hooks,
                      QWidget* parent = nullptr);
    ~PartyLedgerScreen() override;

    // The key of the ledger on show.
    const PartyLedgerFilterParam& ledgerKey() const { return m_key; }
    PartyLedgerNotifier* ledger() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildBody();
    QWidget* buildBottomBar();
    void watchLedger();
    void showLedger();
    void showBusiness();
    void updateReferences();
    bool referencesReady() const;
    void maybeLoadMore();
    void choosePeriod(int index);
    void pickFrom();
    void pickTo();
    // One end of the custom period: the picker runs from first up to today, marking the end's
    // date (or today). A new date shows in field and reloads once the other end is set too.
    using PeriodEnd = std::optional<QDate> PartyLedgerScreen::*;
    static QCoro::Task<void> pickPeriodEnd(QPointer<PartyLedgerScreen> self, PeriodEnd end, PeriodEnd otherEnd,
        DateSelector* field, QDate first, QDate today);
    void refreshData();
    void openReference(int row);
    void exportPdf();
    void exportExcel();
    // Writes the ledger with write(services, transactions, business, period) once it is known
    // and holds transactions; a failed load says its error, an empty one noTransactions.
    template <typename Write> void exportLedger(const QString& noTransactions, Write write);
    // True (with the error shown) when the ledger's last load failed.
    bool refuseFailedExport(const PartyLedgerNotifier& notifier) const;
    QDateTime now() const;

    LedgerScreenHooks m_hooks;
    QString m_partyId;
    QString m_partyName;
    QString m_selectedTime = QStringLiteral("all");
    bool m_isCustomDate = false;
    std::optional<QDate> m_fromDate;
    std::optional<QDate> m_toDate;
    PartyLedgerFilterParam m_key;
    RefreshGuard* m_refresh = nullptr;

    state::WatchHandle m_ledgerWatch;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_salesWatch;
    state::WatchHandle m_purchasesWatch;
    state::WatchHandle m_duesWatch;

    QComboBox* m_period = nullptr;
    QWidget* m_customRow = nullptr;
    DateSelector* m_from = nullptr;
    DateSelector* m_to = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_excel = nullptr;
    QLabel* m_businessError = nullptr;
    QStackedWidget* m_state = nullptr;
    QLabel* m_errorText = nullptr;
    QTableView* m_table = nullptr;
    LedgerTableModel* m_model = nullptr;
    QLabel* m_balance = nullptr;
    QWidget* m_frame = nullptr;
};

} // namespace orvella::ledger
