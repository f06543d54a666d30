#pragma once

#include <QComboBox>

class QToolButton;

namespace orvella::dues {

// The due collection's invoice drop-down: a white rounded box with its own chevron, which gives
// way to a red clear button ("dueInvoiceClear") while an invoice is chosen.
class InvoiceChoice final : public QComboBox {
public:
    explicit InvoiceChoice(QWidget* parent);

    QToolButton* clearButton() const { return m_clear; }
    void showChosen(bool chosen);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* m_clear;
};

} // namespace orvella::dues
