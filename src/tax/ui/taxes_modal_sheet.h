#pragma once

#include "tax/logic/vat_model.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace orvella::tax {

// The content of the sub-tax picker: a header ("Sub Tax List" and a close mark
// "sheetClose"), one row per single tax ("taxRow", with its tick box "taxRowCheck", name and
// rate badge) and the "Done" button ("sheetDone"). Works on its own copy of the selection.
class TaxesSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxesSheet)
public:
    TaxesSheet(QList<VatModel> selection, QList<VatModel> taxes, QWidget* parent = nullptr);

    const QList<VatModel>& selection() const { return m_selection; }
    // Ticks or unticks the row of taxes[index].
    void toggle(int index);

Q_SIGNALS:
    void doneRequested();
    void closeRequested();

private:
    bool isSelected(const VatModel& tax) const;
    void showRows();
    void showTicks();

    QList<VatModel> m_selection;
    QList<VatModel> m_taxes;
    QVBoxLayout* m_rows;
    QList<QWidget*> m_rowFrames;
};

// Opens the picker along the bottom of context's window (top corners rounded, at most three
// quarters of the window high) and completes with the new selection after "Done", or with
// `selection` unchanged after the close mark, a tap outside or Escape.
QCoro::Task<QList<VatModel>> getTaxesModalSheet(QWidget* context, QList<VatModel> selection, QList<VatModel> taxes);

} // namespace orvella::tax
