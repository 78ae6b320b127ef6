#pragma once
// The entries of a value list, "0", "1", ... last, made on request rather than
// stored: one model serves every list that offers the same numbers, and
// nothing can edit it.

#include <QAbstractListModel>

namespace thornring::ui {

class NumeralsModel : public QAbstractListModel {
  Q_OBJECT

 public:
  NumeralsModel(int last, QObject* parent) : QAbstractListModel(parent), last_(last) {}

  int last() const { return last_; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : last_ + 1;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return QString::number(index.row());
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  }

 private:
  int last_;
};

}  // namespace thornring::ui
