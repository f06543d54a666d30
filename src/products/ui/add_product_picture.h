#pragma once

#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QTemporaryDir;

namespace orvella::products {

// The product's picture on the page ("productPicture"). With nothing picked and no stored
// picture it is an upload tile; otherwise a square preview of the picked file, else of the
// stored picture fetched from the server's root address. A tap opens the picture dialog
// ("Choose": "Gallery" and, where the machine has a camera, "Camera"); its choice replaces the
// picked picture (a cancelled choice drops it). A picked picture has a small red remove button
// ("pictureRemove"); a stored picture is only replaced, never removed, as a save cannot remove
// it from the server.
class AddProductPicture final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProductPicture)
public:
    explicit AddProductPicture(AppContext& context, QWidget* parent = nullptr);
    ~AddProductPicture() override;

    void setStoredPicture(const std::optional<QString>& path);
    const std::optional<QString>& pickedPicture() const { return m_picked; }
    bool showsUploadTile() const;
    bool isRemovable() const;
    void removePicked();

    // The picture dialog; completes when it has closed.
    QCoro::Task<void> uploadImageDialog();

    static constexpr int kSize = 120;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Source { Gallery, Camera };
    QCoro::Task<void> pick(QPointer<OverlayDialog> dialog, Source source);
    QCoro::Task<std::optional<QString>> capture();
    void showPicture();

    AppContext& m_context;
    std::optional<QString> m_stored;
    std::optional<QString> m_picked;
    QImage m_storedImage;
    QImage m_pickedImage;
    QWidget* m_remove = nullptr;
    std::unique_ptr<QTemporaryDir> m_captures;
    bool m_open = false;
};

} // namespace orvella::products
