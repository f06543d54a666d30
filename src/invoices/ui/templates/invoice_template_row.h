#pragma once

#include "invoices/logic/invoice_api_models.h"

#include <QFrame>

class QLabel;

namespace orvella::invoices {

// One row of the template list: its badge, name and second line, the green "DEFAULT" mark of
// the business default and the check mark of the selected template. A click selects it.
class InvoiceTemplateRow final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InvoiceTemplateRow)
public:
    InvoiceTemplateRow(const InvoiceTemplateItem& item, QWidget* parent = nullptr);

    const QString& templateId() const { return m_id; }
    void setMarks(bool selected, bool isDefault);

Q_SIGNALS:
    void clicked(const QString& id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_id;
    QString m_fullName;
    QLabel* m_name;
    QLabel* m_default;
    QLabel* m_check;
};

} // namespace orvella::invoices
