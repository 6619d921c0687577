/*
 * Collects one row per gateway type into a single table by calling each type's builder in its own
 * namespace. The table is built anew on every call of gatewayTypes, so each of the 29 builders
 * runs once per call.
 */
#include "gateways/registry.h"

#include "gateways/adam/adamtype.h"
#include "gateways/algorexprn/algorexprntype.h"
#include "gateways/algorinet/algorinettype.h"
#include "gateways/esser/essertype.h"
#include "gateways/atersa/atersatype.h"
#include "gateways/bacnet/bacnettype.h"
#include "gateways/cerberus/cerberustype.h"
#include "gateways/dali/dalitype.h"
#include "gateways/degd/degdtype.h"
#include "gateways/edp/edptype.h"
#include "gateways/evsege/evsegetype.h"
#include "gateways/fc330a/fc330atype.h"
#include "gateways/fidelio/fideliotype.h"
#include "gateways/kilsen/kilsentype.h"
#include "gateways/notifier/notifiertype.h"
#include "gateways/sia/siatype.h"
#include "gateways/ziton/zitontype.h"
#include "gateways/iec/iectype.h"
#include "gateways/knx/knxtype.h"
#include "gateways/lge/lgetype.h"
#include "gateways/panasonic/panasonictype.h"
#include "gateways/lon/lontype.h"
#include "gateways/mbus/mbustype.h"
#include "gateways/mhi/mhitype.h"
#include "gateways/g50/g50type.h"
#include "gateways/fourslave/fourslavetype.h"
#include "gateways/modbus/modbustype.h"
#include "gateways/samnasa/samnasatype.h"
#include "gateways/samsung/samsungtype.h"

namespace orv::gw {

// Each builder returns its row by value, and the braced list hands all 29 to the GatewayTypeTable
// constructor at once in the order shown. A type whose builder is not called here gets no row,
// even if its header is included above.
shell::GatewayTypeTable gatewayTypes()
{
    // In protocol order; each type's folder fills its own row.
    return shell::GatewayTypeTable({
        modbus::modbusType(),
        fidelio::fidelioType(),
        cerberus::cerberusType(),
        mbus::mbusType(),
        kilsen::kilsenType(),
        esser::esserType(),
        algorinet::algorinetType(),
        notifier::notifierType(),
        bacnet::bacnetType(),
        g50::g50Type(),
        knx::knxType(),
        sia::siaType(),
        ziton::zitonType(),
        fc330a::fc330aType(),
        lon::lonType(),
        algorexprn::algorexprnType(),
        degd::degdType(),
        adam::adamType(),
        iec::iecType(),
        samsung::samsungType(),
        fourslave::fourslaveType(),
        dali::daliType(),
        atersa::atersaType(),
        mhi::mhiType(),
        evsege::evsegeType(),
        edp::edpType(),
        panasonic::panasonicType(),
        samnasa::samnasaType(),
        lge::lgeType(),
    });
}

} // namespace orv::gw
