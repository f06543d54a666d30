#pragma once

#include <QWidget>

class QLabel;

namespace orvella {

// Stands where a list or report comes back empty: the empty-box picture (260 wide, shorter
// when the column has less room), 12 of space and the caption below it, lines aligned to the
// start. The caller passes the caption (rich text allowed, e.g. its own colour).
class EmptyWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyWidget)
public:
    explicit EmptyWidget(const QString& caption, QWidget* parent = nullptr);

    QLabel* captionLabel() const { return _caption; }

private:
    QLabel* _caption;
};

} // namespace orvella
