/*
 * Turns cues.json and panel.json into the cues and panel documents, replacing names with numbers.
 * A name's number is its position in the given list plus one, matching how sequences and cues are
 * numbered. Each field is range-checked before it is stored. Each list length is bounded by its
 * fixed capacity through listAt, so the indexes into the fixed arrays stay in range. Entries left
 * out or given as null keep the default slot or button.
 */
#include "datagen/Show.h"

#include <algorithm>
#include <array>

#include "datagen/Sources.h"
#include "live/PanelFile.h"
#include "playback/engine/Cue.h"

namespace {

// The only musicBits values accepted for a cue slot. A zone button also accepts 0.
constexpr std::array<std::int32_t, 5> kMusicBits{1, 2, 4, 8, 16};

std::int32_t numberNamed(const std::vector<std::string>& names, const Json& name, const std::string& where,
                         const char* what) {
  if (!name.is_string()) failAt(where, std::string("expected the name of a ") + what);
  const auto found = std::find(names.begin(), names.end(), name.get<std::string>());
  if (found == names.end()) failAt(where, std::string("no ") + what + " named \"" + name.get<std::string>() + "\"");
  // For example, names {"A", "B"} and "B" give 2.
  return static_cast<std::int32_t>(found - names.begin() + 1);
}

// Returns the same JSON, so the caller can check the list and bind it in one step.
const Json& listAt(const Json& json, std::size_t most, const std::string& where) {
  if (!json.is_array() || json.size() > most)
    failAt(where, "expected a list of at most " + std::to_string(most) + " entries");
  return json;
}

std::string item(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

template <class T>
void requireWithin(T value, T low, T high, const std::string& where) {
  // The bounds are printed through Json, so integers and doubles show as JSON numbers in the
  // message.
  if (value < low || value > high) failAt(where, "expected " + Json(low).dump() + " to " + Json(high).dump());
}

// null keeps the default slot, and a plain string plays that sequence at the cue's speed. An
// object gives speed as an offset: first limited to ±200, then the sum to ±100. With a cue speed
// of 60, an offset of -30 gives 30 and an offset of 50 gives 110, which fails.
LuSeqEngProp slotOf(const Json& source, std::int32_t cueSpeed, const std::vector<std::string>& sequenceNames,
                    const std::string& where) {
  LuSeqEngProp slot;
  if (source.is_null()) return slot;
  if (source.is_string()) {
    slot.sequenceNumber = numberNamed(sequenceNames, source, where, "sequence");
    slot.speed = cueSpeed;
    return slot;
  }
  SourceObject fields(source, where);
  const Json* sequence = fields.find("sequence");
  std::int32_t offset = 0;
  fields.optional("speed", offset);
  fields.optional("music", slot.music);
  fields.optional("musicBits", slot.musicBits);
  fields.optional("active", slot.active);
  fields.optional("intensity", slot.intensity);
  fields.finish();
  if (!sequence) failAt(fields.at("sequence"), "missing");
  slot.sequenceNumber = numberNamed(sequenceNames, *sequence, fields.at("sequence"), "sequence");
  requireWithin(offset, -200, 200, fields.at("speed"));
  slot.speed = cueSpeed + offset;
  requireWithin(slot.speed, -100, 100, fields.at("speed") + " plus the cue's speed");
  if (std::find(kMusicBits.begin(), kMusicBits.end(), slot.musicBits) == kMusicBits.end())
    failAt(fields.at("musicBits"), "expected 1, 2, 4, 8 or 16");
  requireWithin(slot.intensity, 0.0, 1.0, fields.at("intensity"));
  return slot;
}

Json cueOf(const Json& source, std::int32_t number, const std::vector<std::string>& sequenceNames,
           const std::string& where) {
  SourceObject fields(source, where);
  LuCueContent cue;
  cue.number = number;
  fields.required("name", cue.name);
  fields.optional("speed", cue.speed);
  fields.optional("intensity", cue.intensity);
  fields.optional("genAmplitude", cue.genAmplitude);
  fields.optional("genSpeed", cue.genSpeed);
  const Json* slots = fields.find("slots");
  fields.finish();
  // The cue's speed is checked before any slot adds its offset to it.
  requireWithin(cue.speed, -100, 100, fields.at("speed"));
  requireWithin(cue.intensity, 0.0, 1.0, fields.at("intensity"));
  requireWithin(cue.genAmplitude, 0.0, 1.0, fields.at("genAmplitude"));
  // The range of the generator speed bars.
  requireWithin(cue.genSpeed, 0.125, 3.984375, fields.at("genSpeed"));
  if (slots) {
    // The list holds at most kCueSlots entries, so slotProps[i] is in range. Slots beyond the list
    // keep their defaults.
    listAt(*slots, kCueSlots, fields.at("slots"));
    for (std::size_t i = 0; i < slots->size(); ++i)
      cue.slotProps[i] = slotOf((*slots)[i], cue.speed, sequenceNames, item(fields.at("slots"), i));
  }
  return toJson(cue);
}

// null keeps the default button, and a string sets the sequence number only. An object may also
// set flash, stored as 1 or 0, and musicBits, where 0 is accepted besides the single bits.
LuButton zoneButtonOf(const Json& source, const std::vector<std::string>& sequenceNames, const std::string& where) {
  LuButton button;
  if (source.is_null()) return button;
  if (source.is_string()) {
    button.id = numberNamed(sequenceNames, source, where, "sequence");
    return button;
  }
  SourceObject fields(source, where);
  const Json* sequence = fields.find("sequence");
  bool flash = false;
  fields.optional("flash", flash);
  fields.optional("musicBits", button.musicBits);
  fields.finish();
  if (!sequence) failAt(fields.at("sequence"), "missing");
  button.id = numberNamed(sequenceNames, *sequence, fields.at("sequence"), "sequence");
  button.flash = flash ? 1 : 0;
  if (button.musicBits != 0 && std::find(kMusicBits.begin(), kMusicBits.end(), button.musicBits) == kMusicBits.end())
    failAt(fields.at("musicBits"), "expected 0, 1, 2, 4, 8 or 16");
  return button;
}

}  // namespace

Json cuesDocument(const Json& source, const std::vector<std::string>& sequenceNames) {
  SourceObject top(source, "");
  const Json* list = top.find("cues");
  top.finish();
  if (!list || !list->is_array()) failAt(top.at("cues"), "expected a list of cues");
  requireUniqueNames(*list, top.at("cues"));
  Json cues = Json::array();
  for (std::size_t i = 0; i < list->size(); ++i)
    cues.push_back(cueOf((*list)[i], static_cast<std::int32_t>(i + 1), sequenceNames, item(top.at("cues"), i)));
  // nextCueNumber is written as the count of cues.
  return Json{{"kind", "cues"}, {"nextCueNumber", cues.size()}, {"cues", std::move(cues)}};
}

Json panelDocument(const Json& source, const std::vector<std::string>& cueNames,
                   const std::vector<std::string>& sequenceNames) {
  SourceObject top(source, "");
  const Json* cuePages = top.find("cueButtons");
  const Json* zones = top.find("zones");
  top.finish();
  PanelButtons panel;
  // cueButtons is a list of pages, each a list of cue names or nulls. A null leaves that button at
  // its default.
  if (cuePages) {
    listAt(*cuePages, kPanelPages, top.at("cueButtons"));
    for (std::size_t p = 0; p < cuePages->size(); ++p) {
      const std::string page = item(top.at("cueButtons"), p);
      const Json& buttons = listAt((*cuePages)[p], kCueCells, page);
      for (std::size_t b = 0; b < buttons.size(); ++b)
        if (!buttons[b].is_null())
          panel.cueButtons.pages[p][b].id = numberNamed(cueNames, buttons[b], item(page, b), "cue");
    }
  }
  // zones nest three deep: zone, page, row. Each level is bounded by its own capacity.
  if (zones) {
    listAt(*zones, kZones, top.at("zones"));
    for (std::size_t z = 0; z < zones->size(); ++z) {
      const std::string zone = item(top.at("zones"), z);
      const Json& pages = listAt((*zones)[z], kPanelPages, zone);
      for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string page = item(zone, p);
        const Json& buttons = listAt(pages[p], kZoneRows, page);
        for (std::size_t r = 0; r < buttons.size(); ++r)
          panel.zones[z].pages[p][r] = zoneButtonOf(buttons[r], sequenceNames, item(page, r));
      }
    }
  }
  // Every zone is written page by page, including zones the source left out.
  Json zonePages = Json::array();
  for (const LuSeqButtons& zone : panel.zones) zonePages.push_back(toJson(zone.pages));
  return Json{{"kind", "panel"}, {"cueButtons", toJson(panel.cueButtons.pages)}, {"zones", std::move(zonePages)}};
}
