#pragma once

#include <QWidget>

namespace orvella::sales {

// The "Upload Image" dialog of the edit-sale screen over a blurred page: "Use gallery", "Open
// Camera" and a red "Cancel". A tap outside does not close it. Choosing a source reports it at
// once and closes the dialog 100 ms later, so that the picture picker opens while the dialog
// goes.
//
// Object names: "imageSourceGallery", "imageSourceCamera", "imageSourceCancel".
class ImageSourceDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageSourceDialog)

public:
    enum class Source { Gallery, Camera };

    explicit ImageSourceDialog(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Opens the dialog over context's window; onSource runs when a source is chosen.
    static void open(QWidget* context, std::function<void(Source)> onSource);

signals:
    void sourceChosen(int source);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvella::sales
