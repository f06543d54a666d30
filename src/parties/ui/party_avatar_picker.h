#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace orvella::parties {

// The form's photo: a circle 90 across with a camera badge at its lower right. It shows the
// picture picked in the form; else the party's picture from the server; else a person icon.
// A click (or Space while focused) reports clicked().
class PartyAvatarPicker final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyAvatarPicker)
public:
    static constexpr int kDiameter = 90;

    explicit PartyAvatarPicker(QWidget* parent = nullptr);

    // A party picture named by the server: a full "http" address, or a path under the
    // server's root address. Fetched without credentials; empty shows the person icon.
    void setServerPicture(const QString& image);
    // A picture picked in the form (a local file); replaces whatever is shown.
    void setPickedPicture(const QString& path);
    bool showsPicture() const { return !m_picture.isNull(); }

    QSize sizeHint() const override { return {kDiameter + 4, kDiameter + 4}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_picture;
    bool m_picked = false;
};

} // namespace orvella::parties
