#pragma once

#include "core/report/ui/report_glyphs.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

namespace orvella {

// One summary figure of a report: its label, the figure as shown, its accent and icon.
struct ReportSummaryCard
{
    QString title;
    QString value;
    QColor accent;
    report_glyphs::Glyph icon = report_glyphs::Glyph::Money;
};

// How the summary cards stand: the number of columns for the width they have, the gaps, the
// card height (0: as the content needs) and whether the figure stands above the label.
struct ReportSummaryLayout
{
    std::function<int(int width)> columns = [](int width) { return width >= 850 ? 4 : 2; };
    std::function<int(int width)> gap = [](int width) { return width >= 850 ? 14 : 12; };
    int cardHeight = 0;
    bool valueFirst = false;
};

// The row (or grid) of summary cards above a report's list. setCards() replaces the figures;
// the cards themselves are made once per count, so a search keystroke only sets texts.
//
// Object names: "reportSummary", each card "summaryCard<i>" with "summaryTitle<i>" and
// "summaryValue<i>".
class ReportSummaryCards final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportSummaryCards)
public:
    explicit ReportSummaryCards(ReportSummaryLayout layout = {}, QWidget* parent = nullptr);

    void setCards(const QList<ReportSummaryCard>& cards);
    int columnCount() const { return m_columns; }
    QStringList values() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Card
    {
        QWidget* frame;
        QLabel* icon;
        QLabel* title;
        QLabel* value;
    };
    void arrange();

    ReportSummaryLayout m_layout;
    QGridLayout* m_grid;
    QList<Card> m_cards;
    int m_columns = 0;
};

} // namespace orvella
