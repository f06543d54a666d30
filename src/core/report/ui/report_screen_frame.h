#pragma once

#include "core/navigation/pop_guard.h"
#include "core/period/filter_model.h"
#include "core/period/period_filter.h"
#include "core/period/period_keys.h"
#include "core/period/period_policy.h"
#include "core/period/period_refresh.h"
#include "core/report/report_document.h"
#include "core/report/ui/report_glyphs.h"
#include "core/runtime/context_screen.h"
#include "core/session/business_information_model.h"
#include "core/state/provider_container.h"
#include "core/state/watch_handle.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QLabel;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvella {

class Clock;
class PeriodFilterRow;
class RefreshGuard;
class S;
struct AppContext;
struct DocumentServices;
struct ReportBusiness;
namespace navigation {
class Navigator;
} // namespace navigation

// The report screen frame. Every report screen derives from ReportScreenFrame, describes
// itself in a ReportScreenSpec and adds only its data, figures and cards:
//
//   class SalesReportScreen final : public ReportScreenFrame {
//       SalesReportScreen(AppContext& context) : ReportScreenFrame(context, spec()) {
//           setDataPage(myCardsAndFigures);
//           bindPeriod(filteredSaleProvider);      // watches the family for the period
//       }
//       void showState() override {                // on every change of period, data,
//           const auto& sales = container().read(filteredSaleProvider(periodKey()));
//           if (!showAsyncState(sales)) return;    //   business record, rights or search
//           ... fill figures and cards from *sales.valueOrNull(), searchText() ...
//       }
//   };
//
// What the frame does:
// - top bar: the title and the export buttons (each with its tooltip, shown only while the
//   report's data and the business record are loaded and the user holds its right); a
//   button whose list is empty shows its toast (error or information) instead of running;
// - the period row (core/period/ui) over the frame's PeriodFilter, in the top bar or at the
//   top of the body; a change of period watches the new key at once (so an answer for an
//   older key is never shown: that key is no longer watched); when the filter asks for a
//   refresh, a new key's first fetch is the refresh, an unchanged key is fetched again; either
//   way at most once per hold;
// - gating by a right: the whole screen (the denied card in place of everything; nothing is
//   requested) or the body only (the period row stays);
// - the search box: its text as typed or trimmed and lower-cased; each change calls
//   showState();
// - the body: loading (a progress indicator), error (the error's text, centred, over "Retry",
//   which reads again what the screen shows: the period, or setRefresh's list), or the data
//   page the report set; a failed read always replaces the data page, also when a value read
//   before is at hand (that value stays only while a read again runs); the whole body scrolls, and pulling it (the wheel at the top, F5)
//   refreshes the period;
// - side margins 16 below a width of 600, else 50; the offline cover over everything;
// - back: pops, or with backToHome puts Home alone on the navigator.
//
// Object names: "<objectName>" (the screen), "reportTitle", the export buttons by their
// names, "reportSearch", "reportSearchClear", "reportBody" (a stack of "reportLoading",
// "reportError" with "reportErrorText" and "reportErrorRetry", "reportData"), "reportDenied".
struct ReportScreenSpec
{
    enum class Gate { WholeScreen, BodyOnly };
    enum class Search { None, TrimmedLowerCase, AsTyped };
    enum class Toast { Error, Info };

    struct ExportAction
    {
        QString objectName;
        QString tooltip;
        report_glyphs::Glyph icon = report_glyphs::Glyph::Pdf;
        // Shown only to a user with this right.
        std::optional<QString> right;
        // Shown instead of running while the report's list is empty (an empty text: runs).
        QString emptyText;
        Toast emptyKind = Toast::Error;
        std::function<void()> run;
    };
    // An export button named objectName with its tooltip and icon, for every user: while the
    // list is empty it shows emptyText as a toast of emptyKind.
    static ExportAction exportButton(QString objectName, QString tooltip, QString emptyText,
                                     Toast emptyKind = Toast::Error,
                                     report_glyphs::Glyph icon = report_glyphs::Glyph::Pdf)
    {
        ExportAction button;
        button.objectName = std::move(objectName);
        button.tooltip = std::move(tooltip);
        button.icon = icon;
        button.emptyText = std::move(emptyText);
        button.emptyKind = emptyKind;
        return button;
    }
    // A list report's "PDF Report" button: shown to a user with right, emptyText while the list
    // is empty.
    static ExportAction pdfReport(QString objectName, QString right, QString emptyText)
    {
        ExportAction pdf = exportButton(std::move(objectName), QStringLiteral("PDF Report"), std::move(emptyText));
        pdf.right = std::move(right);
        return pdf;
    }

    QString objectName;
    QString title;
    std::optional<QString> right;
    Gate gate = Gate::BodyOnly;
    Search search = Search::TrimmedLowerCase;
    QString searchHint;
    // None: the report has no period.
    std::optional<PeriodFilterPolicy> period;
    CustomDateLabel customLabel = CustomDateLabel::CustomDate;
    bool periodInTopBar = true;
    int periodRowHeight = 42;
    std::vector<ExportAction> exports;
    // The PDF and spreadsheet exports of a list, named prefix + "Pdf" and prefix + "Excel": on
    // an empty list the PDF answers "List is Empty" (an error), the sheet "No data available for
    // generate pdf" (information).
    static std::vector<ExportAction> listExports(const S& s, const QString& prefix, const QString& pdfTooltip,
                                                 const QString& excelTooltip);
    bool backToHome = false;
    // Without the screen's right the export buttons stay and run their action, which answers
    // with the screen's own refusal; otherwise they are hidden.
    bool exportsWhenDenied = false;
    // Home for the navigator that holds the screen (backToHome).
    std::function<QWidget*(navigation::Navigator*)> home;
};

class ReportScreenFrame : public ContextScreen, public navigation::PopGuard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportScreenFrame)
public:
    ReportScreenFrame(AppContext& context, ReportScreenSpec spec, QWidget* parent = nullptr);
    ~ReportScreenFrame() override;

    const ReportScreenSpec& spec() const { return m_spec; }
    PeriodFilter& periodFilter() { return *m_filter; }
    const PeriodFilter& periodFilter() const { return *m_filter; }
    PeriodFilterRow* periodRow() const { return m_periodRow; }
    // The period's request key.
    FilterModel periodKey() const { return m_filter->key(); }
    // The period as a report's documents print it: the chosen key and the filter's dates.
    ReportPeriod reportPeriod() const
    {
        return {m_filter->selectedPeriod(), m_filter->periodStart(), m_filter->periodEnd()};
    }
    // The search text as the screen's search rule treats it (trimmed and lower-cased, or as typed).
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool hasRight(const QString& key) const;
    // Whether the screen's own right is held (always, for a screen without one).
    bool permitted() const;
    // The business record once it has loaded.
    const BusinessInformationModel* business() const;
    bool isRefreshing() const;

    // Refreshes the period's provider as the policy says (nothing within the hold).
    bool refreshPeriod();

    bool allowPop() override;

protected:
    // Called on every change: period, data, business record, rights, search text.
    virtual void showState() = 0;

    state::ProviderContainer& container() { return m_container; }
    AppContext& context() { return m_context; }
    Clock* clock() const { return m_clock; }

    // The page shown with data, under the search box.
    void setDataPage(QWidget* page);
    // Watches family for the period (with key, the request key from the filter): again at
    // every change of period, so only the newest key is ever watched.
    template<typename Family, typename KeyFn>
    void bindPeriod(const Family& family, KeyFn key)
    {
        using Key = decltype(key());
        // Watches the current key unless it is the one already watched; true when it is new.
        m_watchPeriod = [this, &family, key, last = std::optional<Key>()]() mutable {
            Key current = key();
            if (last && *last == current && m_periodWatch)
                return false;
            last = current;
            m_periodWatch = m_container.watch(family(std::move(current)), this, [this](const auto&) { showState(); });
            return true;
        };
        m_refreshPeriod = [this, &family, key] {
            return refreshFiltered(m_container, *m_guard, *m_spec.period, family(key()));
        };
        if (permitted())
            m_watchPeriod();
    }
    template<typename Family>
    void bindPeriod(const Family& family)
    {
        bindPeriod(family, [this] { return periodKey(); });
    }
    // For a report without a period family (it reads a process-wide list): what pulling the
    // body, Retry and a change of period do instead of refreshing the period's provider; true
    // when it ran.
    void setRefresh(std::function<bool()> refresh) { m_refreshPeriod = std::move(refresh); }
    // For a report over a process-wide list: watches provider, and pulling the body, Retry and a
    // change of period read the list again (or run refresh, when given).
    template<typename Provider>
    void bindList(const Provider& provider, std::function<bool()> refresh = {})
    {
        m_listWatch = m_container.watch(provider, this, [this](const auto&) { showState(); });
        if (!refresh)
            refresh = [this, &provider] {
                m_container.refresh(provider);
                return true;
            };
        setRefresh(std::move(refresh));
    }
    // Reads provider again unless guard is within its hold; true when it ran.
    template<typename Provider>
    bool refreshUnlessHeld(RefreshGuard& guard, const Provider& provider)
    {
        if (!guard.tryStart())
            return false;
        m_container.refresh(provider);
        return true;
    }
    // Shows loading or error for value, or the data page; true when the data page shows.
    // While the business record is loading or failed, the value's state is shown.
    template<typename T>
    bool showAsyncState(const state::AsyncValue<T>& value)
    {
        if (value.hasError()) {
            showFailure(value.errorMessage(), value.exception());
            return false;
        }
        if (!value.hasValue()) {
            showLoading();
            return false;
        }
        showData();
        return true;
    }
    void showLoading();
    void showError(const QString& text);
    // A failed value as screens show it: "Exception: " and the message of a raised error.
    void showFailure(const QString& message, const std::exception_ptr& error);
    void showData();
    // The export buttons: shown while available (data and business record loaded); empty
    // tells whether their lists are empty.
    void setExportsAvailable(bool available, bool empty);
    // What export button index does once the list is not empty (or has no empty text).
    void setExportRun(std::size_t index, std::function<void()> run);
    // The same, for an export that makes a document: run gets the document services and the
    // business as documents print it, and does not run while either is not at hand.
    void setDocumentExport(std::size_t index,
                           std::function<void(const DocumentServices&, const ReportBusiness&)> run);
    // An export behind the screen's right, run at once: without the right the snack deniedText;
    // else run as a document export's is, once the document services and the business are at hand.
    void runPermittedExport(const QString& deniedText,
                            const std::function<void(const DocumentServices&, const ReportBusiness&)>& run);
    // The period's value of family, read and its state shown: the value once it is at hand;
    // nothing while it loads or failed, or without the screen's right (the exports hidden).
    template<typename Family>
    auto readPeriod(const Family& family)
    {
        if (permitted())
            return readShown(family(periodKey()));
        setExportsAvailable(false, true);
        return decltype(readShown(family(periodKey()))) {};
    }
    // The value of provider, read and its state shown: the value once it is at hand; nothing
    // while it loads or failed (the exports hidden).
    template<typename Provider>
    auto readShown(const Provider& provider)
    {
        using Value = std::remove_cvref_t<decltype(*m_container.read(provider).valueOrNull())>;
        std::optional<Value> read;
        const auto value = m_container.read(provider);
        if (showAsyncState(value))
            read = *value.valueOrNull();
        else
            setExportsAvailable(false, true);
        return read;
    }
    // The same for a screen that shows a failed read in its own data page: the data page shows
    // and failed gets the error's message.
    template<typename Family, typename Failed>
    auto readPeriod(const Family& family, Failed failed)
    {
        using Value = std::remove_cvref_t<decltype(*m_container.read(family(periodKey())).valueOrNull())>;
        std::optional<Value> read;
        if (permitted()) {
            const auto value = m_container.read(family(periodKey()));
            if (value.hasError()) {
                showData();
                failed(value.errorMessage());
            } else if (showAsyncState(value)) {
                read = *value.valueOrNull();
            }
        }
        if (!read)
            setExportsAvailable(false, true);
        return read;
    }
    // Called once the subclass is built: shows the first state.
    void start();
    // The request key changed outside the period row (a report's own drop-downs): the new key
    // is watched at once and, with refresh, fetched as after a change of period.
    void keyChanged(bool refresh) { onPeriodChanged(refresh); }
    // Adds a line of the report's own at the bottom of the top bar (under the period row).
    void addToTopBar(QWidget* line);
    // Puts widget at the end of the search row, 10 apart from the search box (a scan button).
    void addBesideSearch(QWidget* widget);

private:
    QWidget* buildTopBar(QWidget* parent);
    QWidget* buildSearch(QWidget* parent);
    void onPeriodChanged(bool refresh);
    void updateMargins();
    void refreshGate();
    void runExport(std::size_t index);
    void runWithDocuments(const std::function<void(const DocumentServices&, const ReportBusiness&)>& run);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Clock* m_clock;
    ReportScreenSpec m_spec;
    std::unique_ptr<PeriodFilter> m_filter;
    RefreshGuard* m_guard = nullptr;
    PeriodFilterRow* m_periodRow = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLineEdit* m_search = nullptr;
    QHBoxLayout* m_searchRow = nullptr;
    QToolButton* m_clear = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_errorText = nullptr;
    QToolButton* m_retry = nullptr;
    QWidget* m_denied = nullptr;
    QWidget* m_deniedScreen = nullptr;
    QWidget* m_gated = nullptr; // what the whole-screen gate hides
    QWidget* m_topBar = nullptr;
    std::vector<QToolButton*> m_exportButtons;
    QString m_searchText;
    bool m_exportsAvailable = false;
    bool m_listEmpty = true;
    bool m_started = false;
    bool m_wasPermitted = false;
    std::optional<BusinessInformationModel> m_business;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_periodWatch;
    state::WatchHandle m_listWatch;
    std::function<bool()> m_watchPeriod;
    std::function<bool()> m_refreshPeriod;
};

} // namespace orvella
