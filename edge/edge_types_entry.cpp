/*
 * Hands two existence tests on edge-type counts to edge_types_chain, with TestC as the function
 * called on the reduced counts. Nothing is computed or stored here, so both results are whatever
 * the chain returns.
 */
#include "edge/edge_types.h"
#include "edge/edge_types_chain.h"

namespace thornring {

std::int16_t TestA(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                   std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8,
                   std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44) {
  // edgeTypesExample calls this same function with TrialOrder::Spread and its own callback, so a
  // change to the reduction there affects both the verdict and the example.
  return edge_types_chain::countSecButylAsIsopropyl(i1, i2, i3, i4, i5, i6, i7, i8, m11, m12, m13,
                                                    m14, m22, m23, m24, m33, m34, m44,
                                                    edge_types_chain::TrialOrder::Ascending, TestC);
}

std::int16_t TestB(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                   std::int16_t i5, std::int16_t i6, std::int16_t i8, std::int16_t m11,
                   std::int16_t m12, std::int16_t m13, std::int16_t m14, std::int16_t m22,
                   std::int16_t m23, std::int16_t m24, std::int16_t m33, std::int16_t m34,
                   std::int16_t m44, std::int16_t r) {
  // All these arguments share one integer type, so a swapped pair would compile without complaint.
  return edge_types_chain::countLongChainsAsEthyl(i1, i2, i3, i4, i5, i6, i8, m11, m12, m13, m14,
                                                  m22, m23, m24, m33, m34, m44, r, TestC);
}

}  // namespace thornring
