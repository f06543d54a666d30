#pragma once

#include "core/runtime/core_fwd.h"
#include "hrm/logic/hrm_record.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QPair>
#include <QString>
#include <QStyledItemDelegate>

namespace orvella::hrm {

// What one row shows: the title and subtitle lines, up to three value-over-label columns, a
// badge, and whether the edit and delete icons are drawn.
struct RowTexts {
    QString title;
    QString subtitle;
    QString badge;
    QColor badgeColour;
    QList<QPair<QString, QString>> columns; // value, label
    // An employee's row leads with a 40 x 40 circle: the photo at image, else initial.
    bool avatar = false;
    QString image;
    QString initial;
};
// report: the payroll report's status ("Paid" only above zero, else "Unpaid" in red).
RowTexts rowTexts(const HrmRecord& record, const QString& currencySymbol, bool report = false);

// The details sheet of a record: label → value rows in order, the description (absent: no
// section), its title and the picture path.
struct DetailTexts {
    QList<QPair<QString, QString>> rows;
    std::optional<QString> description;
    QString descriptionTitle;
    bool showImage = false;
    QString image;
};
// report: the sheets of the attendance and leave reports.
DetailTexts detailTexts(const HrmRecord& record, const QString& currencySymbol, bool report = false);

// The name a delete confirmation asks about.
QString deleteName(const HrmRecord& record);

// The records shown: a view over the module's list and the indexes that pass the filters.
class HrmRowsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TextsRole = Qt::UserRole + 1 };

    explicit HrmRowsModel(QObject* parent = nullptr);

    void setRecords(QList<HrmRecord> records, QList<int> rows, QString currencySymbol, bool report = false);
    const HrmRecord* recordAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<HrmRecord> m_records;
    QList<int> m_rows;
    QString m_symbol;
    bool m_report = false;
};

// Paints one row: texts on the left, the columns across, the edit and delete icons on the
// right (when actions are on), a divider under it.
class HrmRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // pictures: where employees' photos are fetched (none: the initial only).
    explicit HrmRowDelegate(bool actions, QObject* parent = nullptr, PictureCache* pictures = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Whether the release that ends the current click went to an edit or delete icon (then the
    // row's own click is not the user's); asking clears it.
    bool takeIconClick();

    static QRect editRect(const QRect& row);
    static QRect deleteRect(const QRect& row);

Q_SIGNALS:
    void editClicked(int row);
    void deleteClicked(int row);

private:
    QImage picture(const QString& path) const;

    bool m_actions;
    bool m_iconTookClick = false;
    QPointer<PictureCache> m_pictures;
};

} // namespace orvella::hrm

Q_DECLARE_METATYPE(orvella::hrm::RowTexts)
