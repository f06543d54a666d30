#pragma once

#include <QAbstractButton>

namespace orvella::settings {

// One currency of the grid: "<name> - <symbol>" on one line and a forward arrow; the marked
// one is tinted, with a thicker border and bolder text in the primary colour.
class CurrencyTile final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurrencyTile)
public:
    CurrencyTile(const QString& name, const QString& label, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    QSize sizeHint() const override { return { 260, 52 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_name;
    bool m_marked = false;
};

} // namespace orvella::settings
