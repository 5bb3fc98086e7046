#pragma once

#include <QFrame>

#include "image/Notices.h"
#include "record/Record.h"

namespace kestrava {

// One of the nine pages under the tab strip. A page shows what the record holds and moves the
// text of its controls to and from the core's rules; it keeps no data of its own.
class Page : public QFrame {
  Q_OBJECT

 public:
  Page(int index, Record& record, Notices& notices, QWidget* parent = nullptr);

  // Fills the page from the record after a load; pages without a loader keep this.
  virtual void Load() {}

 protected:
  Record& record_;
  Notices& notices_;
};

// The heading every page shares: a small section label (such as "Character") over a large blue
// title (such as "Skills"); the labels carry the given object names.
QWidget* MakePageHeading(const QString& section, const QString& section_name, const QString& title,
                         const QString& title_name, QWidget* parent);

}  // namespace kestrava
