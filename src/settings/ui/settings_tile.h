#pragma once

#include <QAbstractButton>

class QLabel;

namespace orvella::settings {

// One tile of the settings hub: the icon on an accent-tinted square, the title and subtitle,
// and at its end a trailing element or a forward arrow in a small circle. A click, Return or
// Space activates it. Object name "settingsTile:<icon key>".
class SettingsTile final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsTile)
public:
    // trailing: shown instead of the arrow (taken over); subTile: the smaller tile of a folded
    // group.
    SettingsTile(const QString& iconKey, const QString& title, const QString& subtitle, QWidget* trailing,
        bool subTile, QWidget* parent = nullptr);

    QString iconKey() const { return m_iconKey; }
    QString titleText() const;
    QString subtitleText() const;
    QSize sizeHint() const override;
    // A folding tile's arrow points down while folded and up while open.
    void setFolding(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_iconKey;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    bool m_hovered = false;
};

} // namespace orvella::settings
