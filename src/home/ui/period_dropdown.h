#pragma once

#include "home/logic/home_texts.h"

#include <QComboBox>
#include <QList>

namespace orvella::home {

// A period chooser 140 x 38 without an arrow: each entry a calendar mark and its label. Only
// a choice by the user reports (chosen), with the entry's key.
class PeriodDropdown final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeriodDropdown)
public:
    PeriodDropdown(const QList<PeriodOption>& options, const QString& selected, QWidget* parent = nullptr);

    QString selectedKey() const;
    void setSelectedKey(const QString& key);
    // Chooses the entry of key as a user would (tests, keyboard).
    void choose(const QString& key);

Q_SIGNALS:
    void chosen(const QString& key);
};

} // namespace orvella::home
