#pragma once

#include <QWidget>

namespace orvella {

// The product's logo: the mark with the word "Orvella" (full) or the mark alone (small), drawn
// to fit its box. Clicking it emits pressed().
class BrandLogo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrandLogo)
public:
    enum class Kind { Full, Small };

    explicit BrandLogo(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }

Q_SIGNALS:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Kind m_kind;
};

} // namespace orvella
