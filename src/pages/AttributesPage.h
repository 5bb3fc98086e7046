#pragma once

#include <array>

#include "pages/Page.h"
#include "record/AttributeRules.h"

class QLabel;
class QLineEdit;

namespace kestrava {

// The second page: the attribute block in boxes. Each box writes its field when the focus leaves
// it; New Skills, New Stats and experience add or drop their optional field.
class AttributesPage final : public Page {
  Q_OBJECT

 public:
  explicit AttributesPage(Record& record, Notices& notices, QWidget* parent = nullptr);

  void Load() override;

 private:
  // A box that shows one field, the way the record gives it after a load.
  struct FieldBox {
    QLineEdit* box;
    Attribute field;
  };

  void AttachPlain(const FieldBox& plain);
  void AttachPoints(QLineEdit* box, int k);
  void AddOne(QLineEdit* box);
  void ShowBoxCommit(QLineEdit* box, const BoxCommit& result);
  void ShowLevelCommit(const LevelCommit& result);

  QLineEdit* level_;
  QLineEdit* experience_;
  QLineEdit* new_stats_;
  QLineEdit* new_skills_;
  QLabel* warning_;
  // The ten boxes of the plain rule, then New Skills, New Stats, level and experience.
  std::array<FieldBox, 14> boxes_{};
};

}  // namespace kestrava
