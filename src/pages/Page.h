#pragma once

#include <QFrame>

#include "base/Notices.h"
#include "session/CharacterSession.h"

namespace kestrava {

// One of the nine pages under the tab strip. A page shows what the session's record holds and
// moves the text of its controls to and from the session's edits; it keeps no data of its own.
class Page : public QFrame {
  Q_OBJECT

 public:
  Page(int index, CharacterSession& session, Notices& notices, QWidget* parent = nullptr);

  // Fills the page from the session after a load; pages without a loader keep this. A loader
  // only reads the session, so the loaders may run in any order.
  virtual void Load() {}

 protected:
  CharacterSession& session_;
  Notices& notices_;
};

// The heading every page shares: a small section label (such as "Character") over a large blue
// title (such as "Skills"); the labels carry the given object names.
QWidget* MakePageHeading(const QString& section, const QString& section_name, const QString& title,
                         const QString& title_name, QWidget* parent);

}  // namespace kestrava
