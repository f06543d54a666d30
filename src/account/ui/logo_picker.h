#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace orvella {

// The logo circle of the business profile: 120 x 120 showing the picked picture (or the
// placeholder while none is picked), a small camera badge at its lower right and "Tap to
// upload logo" under it. A click (or Space/Return while focused) asks for a picture.
class LogoPicker final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoPicker)
public:
    static constexpr int kDiameter = 120;
    static constexpr const char* kCaption = "Tap to upload logo";

    explicit LogoPicker(QWidget* parent = nullptr);

    // The picture's file, or empty for the placeholder.
    void setPicture(const QString& path);
    QString picturePath() const { return m_path; }
    bool showsPlaceholder() const { return m_picture.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QPixmap m_picture;
};

} // namespace orvella
