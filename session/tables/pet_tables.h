// The element names by which the pet and monster talk tables are searched.
#pragma once

const char* GetPetHungerElementName(int grade);
const char* GetPetSituationElementName(int situation);
const char* GetPetKindElementName(int petJob);
// Null for an event the monster talk table has no element for.
const char* GetMonsterTalkEventName(int event);
