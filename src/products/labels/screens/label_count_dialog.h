#pragma once

#include <QCoroTask>
#include <QWidget>

namespace orvella::products::labels {

// The question asked before a very large label document is built: how many labels on how many
// pages, with "Cancel" ("labelCountCancel") and "Yes" ("labelCountConfirm").
class LabelCountDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabelCountDialog)
public:
    LabelCountDialog(qint64 labels, qint64 pages, QWidget* parent = nullptr);

    // The text asked: "This makes 2,000 labels on 134 pages. Make them all?"
    static QString question(qint64 labels, qint64 pages);
    // Opens the question over context's window; true only when the user answers "Yes".
    static QCoro::Task<bool> confirm(QWidget* context, qint64 labels, qint64 pages);

Q_SIGNALS:
    void answered(bool yes);
};

} // namespace orvella::products::labels
