#include "cli/DiffOutput.h"

#include <string>

#include "cli/Json.h"
#include "record/Header.h"

namespace kestrava {
namespace {

std::string Label(const FieldDifference& difference) {
  switch (difference.group) {
    case FieldGroup::kDifficulty:
      return "Difficulty flag";
    case FieldGroup::kSkill:
      return "Skill " + difference.field;
    case FieldGroup::kWaypoint:
      return "Waypoint " + difference.field;
    case FieldGroup::kAppearance:
      return "Appearance " + difference.field;
    default:
      return difference.field;
  }
}

std::string ValueText(FieldGroup group, const FieldValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return "(none)";
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "yes" : "no";
  if (const auto* text = std::get_if<std::string>(&value)) {
    // A name may hold anything; quoted and escaped it cannot fake a line of its own.
    return group == FieldGroup::kName ? JsonString(*text) : *text;
  }
  const std::uint64_t number = std::get<std::uint64_t>(value);
  const std::string_view class_name = group == FieldGroup::kClass
                                          ? ClassName(ClassOfCode(static_cast<int>(number)))
                                          : std::string_view{};
  return std::to_string(number) + (class_name.empty() ? "" : " (" + std::string(class_name) + ")");
}

void JsonValue(JsonWriter& json, const FieldValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) {
    json.Bool(*flag);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    json.String(*text);
  } else if (const auto* number = std::get_if<std::uint64_t>(&value)) {
    json.Number(*number);
  } else {
    json.Null();
  }
}

}  // namespace

void WriteDiffText(const ImageDifferences& differences, std::ostream& out) {
  if (differences.Equal()) {
    out << "The files are the same.\n";
    return;
  }
  for (const FieldDifference& difference : differences.fields) {
    out << Label(difference) << ": " << ValueText(difference.group, difference.first) << " -> "
        << ValueText(difference.group, difference.second) << '\n';
  }
  out << "Other differing bytes: " << differences.other_bytes << '\n';
}

void WriteDiffJson(const ImageDifferences& differences, std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject();
  json.Key("equal");
  json.Bool(differences.Equal());
  json.Key("fields");
  json.BeginArray();
  for (const FieldDifference& difference : differences.fields) {
    json.BeginObject();
    json.Key("group");
    json.String(FieldGroupKey(difference.group));
    json.Key("field");
    json.String(difference.field);
    json.Key("first");
    JsonValue(json, difference.first);
    json.Key("second");
    JsonValue(json, difference.second);
    json.EndObject();
  }
  json.EndArray();
  json.Key("otherBytes");
  json.Number(static_cast<std::uint64_t>(differences.other_bytes));
  json.EndObject();
  out << '\n';
}

}  // namespace kestrava
