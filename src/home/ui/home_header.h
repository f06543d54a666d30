#pragma once

#include "core/session/business_information_model.h"
#include "home/ui/home_card.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace orvella::home {

class BusinessAvatar;

// The greeting bar of the home screen, 80 high: "Welcome back," over the user's name (with
// " • " and the active branch's name when there is one), and on the right the branch button
// ("Branches") and the business picture ("Profile"). A refresh button sits before them.
class HomeHeader final : public HomeCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeHeader)
public:
    explicit HomeHeader(QWidget* parent = nullptr);

    void setRecord(const BusinessInformationModel& record);
    // The name line as shown before any cut.
    QString nameLine() const { return m_nameLine; }
    // The user's name, or "Admin"; with " • " and the branch when the active branch has a name.
    static QString nameLineOf(const BusinessInformationModel& record);

Q_SIGNALS:
    void branchesRequested();
    void profileRequested();
    void refreshRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showName();

    QString m_nameLine;
    QLabel* m_name;
    BusinessAvatar* m_avatar;
};

// The 34 x 34 round business picture: the server's root address followed by the record's
// picture path, or a storefront mark without one (or while it loads, or when it fails).
class BusinessAvatar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusinessAvatar)
public:
    explicit BusinessAvatar(QWidget* parent = nullptr);

    void setPicturePath(const QString& path);
    bool hasPicture() const { return !m_image.isNull(); }
    QString address() const { return m_address; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_address;
    QImage m_image;
};

} // namespace orvella::home
