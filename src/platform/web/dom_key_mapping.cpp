// The page's keys (DOM KeyboardEvent key and code) turned into the BIOS key strokes the game reads.
#include "platform/web/dom_key_mapping.h"

#include <array>
#include <optional>

#include "platform/bios_keys.h"

namespace platform::web {
namespace {

struct KeyRow {
  std::string_view domKey;
  NamedKey named;
};

// The keypad needs no rows of its own: with Num Lock off its keys are named as the cursor
// keys ("ArrowUp", "Home"...), with it on they are digits.
constexpr std::array kNamedKeys{
    KeyRow{"Enter", NamedKey::Enter},
    KeyRow{"Escape", NamedKey::Escape},
    KeyRow{"Backspace", NamedKey::Backspace},
    KeyRow{"Tab", NamedKey::Tab},
    KeyRow{"ArrowUp", NamedKey::Up},
    KeyRow{"ArrowDown", NamedKey::Down},
    KeyRow{"ArrowLeft", NamedKey::Left},
    KeyRow{"ArrowRight", NamedKey::Right},
    KeyRow{"Home", NamedKey::Home},
    KeyRow{"End", NamedKey::End},
    KeyRow{"PageUp", NamedKey::PageUp},
    KeyRow{"PageDown", NamedKey::PageDown},
    KeyRow{"Insert", NamedKey::Insert},
    KeyRow{"Delete", NamedKey::Delete},
    KeyRow{"F12", NamedKey::F12},
};

std::optional<NamedKey> namedKeyOf(std::string_view domKey) {
  for (const KeyRow& row : kNamedKeys) {
    if (row.domKey == domKey) return row.named;
  }
  return std::nullopt;
}

KeyDecision strokeDecision(KeyStroke stroke) {
  return {KeyAction::Stroke, stroke};
}

}  // namespace

KeyDecision decideDomKeyDown(const DomKey& key) {
  // AltGr comes as Ctrl+Alt on some systems: it types a character, it combines nothing.
  const bool alt = key.alt && !key.altGraph;
  const bool ctrl = key.ctrl && !key.altGraph;
  if (alt && key.key == "Enter") return {KeyAction::ToggleFullScreen, {0, 0}};
  if (alt && key.code == "KeyS") return {KeyAction::Screenshot, {0, 0}};

  if (key.key == "F12") return strokeDecision(strokeOf(NamedKey::F12));  // always the exit
  if (ctrl || alt || key.meta) return {};

  if (const std::optional<NamedKey> named = namedKeyOf(key.key)) {
    if (*named == NamedKey::Tab && key.shift) return strokeDecision(strokeOf(NamedKey::BackTab));
    return strokeDecision(strokeOf(*named));
  }
  if (key.key.size() == 1) {
    if (const std::optional<KeyStroke> stroke =
            strokeOfCharacter(static_cast<unsigned char>(key.key[0])))
      return strokeDecision(*stroke);
  }
  return {};
}

std::vector<std::string> namedDomKeys() {
  std::vector<std::string> names;
  names.reserve(std::size(kNamedKeys));
  for (const KeyRow& row : kNamedKeys) names.emplace_back(row.domKey);
  return names;
}

}  // namespace platform::web
