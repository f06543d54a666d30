#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTemporaryDir;
class QToolButton;

namespace orvella::cash_bank {

// The one-image attachment field of the cash and bank forms: "Add Image", a 90 x 90 thumbnail
// of the held picture ("attachmentThumbnail") with a remove button ("attachmentRemove"), and
// the add tile ("attachmentAdd"), which asks "Upload Image" with "Use gallery" (the image
// picker) and "Open Camera" (the camera frames). A stored path loads from the server's root
// address. The form owns the picture; the picker only shows it.
class ReusableImagePicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReusableImagePicker)
public:
    struct Callbacks {
        std::function<void(std::optional<QString>)> onImageSelected;
        std::function<void()> onImageRemoved;
    };
    ReusableImagePicker(std::optional<QString> selectedImage, std::optional<QString> existingImageUrl,
        Callbacks callbacks, QWidget* parent = nullptr);
    ~ReusableImagePicker() override;

    // The form's rebuild with what it holds: the picker then shows exactly that file or path.
    void update(const std::optional<QString>& selectedImage, const std::optional<QString>& existingImageUrl);

    bool hasImage() const;
    const std::optional<QString>& currentFile() const { return m_file; }
    const std::optional<QString>& currentPath() const { return m_path; }

    QCoro::Task<void> showImageSourceDialog();
    void removeImage();

private:
    void refresh();

    std::optional<QString> m_file;
    std::optional<QString> m_path;
    Callbacks m_callbacks;
    QLabel* m_thumbnail = nullptr;
    QWidget* m_thumbBox = nullptr;
    QToolButton* m_add = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_picking = false;
};

} // namespace orvella::cash_bank
