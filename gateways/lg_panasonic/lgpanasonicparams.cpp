/*
 * Hands out the Modbus side parameters of two air-conditioning types, each built from
 * airConditioningParams on first call and then returned by reference for the rest of the run.
 */
#include "gateways/lg_panasonic/lgpanasonicparams.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::lg_panasonic {

const ModbusSideParams& lgeParams()
{
    static const ModbusSideParams params = airConditioningParams(AirConditioning::Lge);
    return params;
}

const ModbusSideParams& panasonicParams()
{
    static const ModbusSideParams params = airConditioningParams(AirConditioning::Panasonic);
    return params;
}

} // namespace orv::gw::lg_panasonic
