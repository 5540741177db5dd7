#pragma once
// What hurts pedestrians: a killer they notice in their triggers and contacts.
#include "kit/foundations/generickiller.h"

namespace QVX::Crowdsim {

class GenericIndividualKiller : public QVX::Generic::GenericKiller {};

}  // namespace QVX::Crowdsim
