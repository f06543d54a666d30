#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace orvella::pos {

class PosSaleState;

// The header card of the point-of-sale screen: the business picture, its name and the active
// branch (which opens the branch hub), the cart chip with the number of lines, and the branches
// button.
class PosHeaderBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosHeaderBar)
public:
    explicit PosHeaderBar(PosSaleState& state, QWidget* parent = nullptr);

    void refresh();

Q_SIGNALS:
    void branchesRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PosSaleState& m_state;
    QLabel* m_picture = nullptr;
    QLabel* m_name = nullptr;
    QWidget* m_branchRow = nullptr;
    QLabel* m_branch = nullptr;
    QLabel* m_badge = nullptr;
    QString m_pictureUrl;
};

} // namespace orvella::pos
