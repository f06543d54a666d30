#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "tax/logic/vat_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace orvella::tax {

class TaxTable;

// The VAT and tax list (route "/tax"): the single taxes and the tax groups of taxProvider,
// a search over their names, a count badge per section, edit and delete per row, and the two
// add buttons of the title bar. Needs "vats.read" for the tables and "vats.delete" to delete;
// the forms check their own rights.
//
// Object names: "addTaxButton", "addTaxGroupButton" (title bar), "searchField",
// "refreshButton", "singleTaxCount", "groupTaxCount", "singleTaxTable", "groupTaxTable",
// "taxListError", "businessError".
class TaxReport final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxReport)
public:
    static constexpr int kRefreshGuardMs = 600;

    explicit TaxReport(AppContext& context, QWidget* parent = nullptr);
    ~TaxReport() override;

    // The pull-to-refresh: refreshes taxProvider, then ignores further pulls for 600 ms.
    void refreshData();
    bool isRefreshing() const { return m_refreshing; }
    // The search query as stored: trimmed and lower-cased.
    const QString& query() const { return m_query; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitleBar();
    QWidget* buildContent();
    QWidget* buildSectionHeader(bool groups);
    void showState();
    void showTables();
    void openSingleForm(const std::optional<VatModel>& tax);
    void openGroupForm(const std::optional<VatModel>& group);
    QCoro::Task<void> deleteRecord(VatModel record);
    bool can(const char* key) const;

    state::WatchHandle m_businessWatch;
    state::WatchHandle m_taxWatch;
    QVBoxLayout* m_layout = nullptr;
    QStackedWidget* m_outer = nullptr;
    QLabel* m_businessError = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_taxError = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_singleCount = nullptr;
    QLabel* m_groupCount = nullptr;
    TaxTable* m_singleTable = nullptr;
    TaxTable* m_groupTable = nullptr;
    QString m_query;
    bool m_refreshing = false;
};

} // namespace orvella::tax
