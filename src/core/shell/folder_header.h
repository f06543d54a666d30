#pragma once

#include "core/navigation/main_home_controller.h"

#include <QPointer>
#include <QWidget>

namespace orvella {

class FolderTitleBlock;
class HeaderIconButton;

// The bar over the content area (44 high): the "Back" button or the sidebar toggle, then the
// title. Both follow the shell controller.
class FolderHeader final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderHeader)
public:
    explicit FolderHeader(navigation::MainHomeController& controller, QWidget* parent = nullptr);

    HeaderIconButton* button() const { return m_button; }
    FolderTitleBlock* titleBlock() const { return m_title; }
    // Whether the button is "Back" (else the toggle).
    bool showsBack() const;

    // Brings the button and the title up to date with the controller.
    void sync();

Q_SIGNALS:
    void backRequested();
    void toggleRequested();

private:
    QPointer<navigation::MainHomeController> m_controller;
    HeaderIconButton* m_button;
    FolderTitleBlock* m_title;
};

} // namespace orvella
