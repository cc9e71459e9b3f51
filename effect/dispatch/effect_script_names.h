// The name of what runs an effect id: its script (CTolEffect::ScriptEffect37, ...), the
// inline case of its range, or none. For tools that show a person which code an id runs.
#pragma once

#include <string>

std::string EffectScriptName(int effectId);
// The lowest id whose script has that name (ScriptEffect37 -> 37); -1 when none has.
int FirstEffectIdOfScript(const std::string& name);
