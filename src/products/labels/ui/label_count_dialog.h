#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace orvella::products::labels {

// The question asked before a very large label document is built: how many labels on how many
// pages ("labelCountText"), with "Cancel" ("labelCountCancel") and "Yes" ("labelCountConfirm").
class LabelCountDialog final
{
public:
    LabelCountDialog() = delete;

    // The text asked: "This makes 2,000 labels on 134 pages. Make them all?"
    static QString question(qint64 labels, qint64 pages);
    // Opens the question over context's window; true only when the user answers "Yes".
    static QCoro::Task<bool> confirm(QWidget* context, qint64 labels, qint64 pages);
};

} // namespace orvella::products::labels
