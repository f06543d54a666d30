#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "reports/logic/report_menu.h"
#include "reports/ui/report_hooks.h"

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvella::reports {

// The reports menu: the entries the user's rights allow, as cards in the three sections, with
// section chips and a title search; a card pushes its report on the nearest navigator. It
// makes no request: it follows the business record (and with it the rights).
//
// Object names: "reportsMenu", "reportsTitle", "reportsCount" (the badge), "reportsSearch",
// "reportsSearchClear", "reportsChip:<key>", "reportsFound", "reportsNone",
// "reportsSection:<key>", "reportsDenied", each card "reportCard:<title>".
class Reports final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Reports)
public:
    Reports(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~Reports() override;

    // The titles of the cards shown, in order.
    QStringList shownTitles() const;
    QString selectedSection() const { return m_selected; }
    void selectSection(const QString& key);
    void setSearchQuery(const QString& query);
    // Opens an entry's report as a tap on its card does.
    void open(const ReportEntry& entry);
    const ReportMenuView& view() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* grid(const QList<ReportEntry>& entries, QWidget* parent);
    QWidget* card(const ReportEntry& entry, QWidget* parent);
    QWidget* chip(const QString& key, const QString& label, int count, QWidget* parent);
    QWidget* sectionHeader(ReportSection section, int count, QWidget* parent);

    AppContext& m_context;
    ReportHooks m_hooks;
    state::WatchHandle m_businessWatch;
    ReportMenuView m_view;
    QString m_query;
    QString m_selected = QStringLiteral("all");
    QLabel* m_count = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clear = nullptr;
    QWidget* m_chips = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_body = nullptr;
    QVBoxLayout* m_outer = nullptr;
    QStringList m_titles;
    int m_columns = 0;
};

// The screen an entry opens: the reports of this folder, else the hook's screen, else the
// labelled stand-in.
QWidget* makeReportScreen(AppContext& context, const ReportEntry& entry, const ReportHooks& hooks);

} // namespace orvella::reports
