#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

#include <optional>

class QToolButton;

namespace orvella::sales {

// The picture of a sale on the edit-sale screen, 52 high: the picture picked on the screen
// (filling the box, with a red cross that removes it), else the sale's stored picture, else an
// icon and "Image". A click anywhere but the cross reports tapped().
//
// Object names: "editSalePicture", "editSalePictureRemove".
class SalePictureBox final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalePictureBox)

public:
    explicit SalePictureBox(const std::optional<QString>& storedPath, QWidget* parent = nullptr);

    // A local file, or none to show the stored picture again.
    void setPicked(const std::optional<QString>& path);
    enum class Shown { Picked, Stored, Placeholder };
    Shown shown() const;

signals:
    void tapped();
    void removeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_stored;
    bool m_hasStoredPath = false;
    QImage m_picked;
    bool m_isPicked = false;
    QToolButton* m_remove;
};

} // namespace orvella::sales
