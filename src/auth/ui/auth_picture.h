#pragma once

#include <QWidget>

class QSvgRenderer;

namespace orvella {

// One of the sign-in screens' pictures, named by its asset ("assets/images/..."), scaled to
// fit the widget and centred. The height is fixed; the width follows the layout.
class AuthPicture final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthPicture)
public:
    AuthPicture(const QString& assetName, int height, QWidget* parent = nullptr);

    QString assetName() const { return m_asset; }
    void setPictureHeight(int height);
    // A box narrower than the widget: the picture fits inside width() - inset.
    void setHorizontalInset(int inset);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_asset;
    QSvgRenderer* m_renderer;
    int m_height;
    int m_inset = 0;
};

} // namespace orvella
