#pragma once

#include "tax/logic/vat_model.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QScrollArea;
class QStackedWidget;

namespace orvella::tax {

// One of the two tables of the tax list: single taxes (name, rate, status, actions) or tax
// groups (name, rate, members, actions). At least 700 wide; a narrower space scrolls it
// sideways. An empty list shows "No Data Found". Rows are not clickable; their edit
// ("editButton") and delete ("deleteButton") buttons report the row.
class TaxTable final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxTable)
public:
    enum class Kind { Single, Group };

    TaxTable(Kind kind, QWidget* parent = nullptr);

    void setRecords(const QList<VatModel>& records);
    const QList<VatModel>& records() const { return m_records; }

    static constexpr int kMinimumWidth = 700;

Q_SIGNALS:
    void editRequested(const orvella::tax::VatModel& record);
    void deleteRequested(const orvella::tax::VatModel& record);

private:
    void addHeader();
    void addRow(int row, const VatModel& record);

    Kind m_kind;
    QList<VatModel> m_records;
    QStackedWidget* m_stack;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    QGridLayout* m_grid = nullptr;
};

} // namespace orvella::tax
