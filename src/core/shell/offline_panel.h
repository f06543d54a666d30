#pragma once

#include <QWidget>

class QPushButton;

namespace orvella {

// The cover shown while the internet cannot be reached: a Wi-Fi-off picture, "No Internet
// Connection" and a "Try Again" button, on the page background, over the whole page it covers.
class OfflinePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OfflinePanel)
public:
    explicit OfflinePanel(QWidget* parent = nullptr);

    QPushButton* tryAgainButton() const { return m_tryAgain; }

Q_SIGNALS:
    void tryAgainRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    QPushButton* m_tryAgain;
};

} // namespace orvella
