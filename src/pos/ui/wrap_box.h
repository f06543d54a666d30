#pragma once

#include "core/widgets/wrapping_row.h"

namespace orvella::pos {

// Child widgets in wrapping rows, gap apart (the tax chips and the batch choices of the sheets).
// At rest it asks for the width it has (200 at the least) and the height its rows take there.
class WrapBox final : public WrappingRow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrapBox)
public:
    explicit WrapBox(int gap, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }
};

} // namespace orvella::pos
