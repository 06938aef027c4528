#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/Prefetch.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

template <class Hook>
void Tell(Collider2D& self, Collider2D& other, Hook hook) {
  SceneObject* o = self.GetObject();
  for (size_t i = 0; i < o->ComponentCount(); ++i)
    if (auto* b = ComponentTypes::Cast<Behaviour>(o->ComponentAt(i)); b && b->IsActiveAndEnabled()) hook(*b, other);
}

// Groups this small are tested one by one against the other group; sorting would cost more.
constexpr size_t SmallGroup = 8;

// Boxes are widened a little so rounding can never make the box test refuse a pair that the
// exact test would accept.
float Slack(float centre, float extent) { return 1e-5f * (std::fabs(centre) + std::fabs(extent)) + 1e-6f; }

// A box with a NaN bound is never refused by the box tests, which compare with `>`; sorted
// first, it meets every body of the other side in the sweep too, so the exact test decides.
float SortKey(float minX) { return std::isnan(minX) ? -std::numeric_limits<float>::infinity() : minX; }

bool BoxesApart(float aMin, float aMax, float bMin, float bMax) { return aMin > bMax || bMin > aMax; }

}  // namespace

Physics2D::Physics2D() {
  for (auto& m : meets) m = 0xffffffffu;
  colliders.reserve(256);
  contacts.reserve(256);
  lastContacts.reserve(256);
  bodies.reserve(256);
  found.reserve(256);
}

void Physics2D::SetLayersMeet(int a, int b, bool meet) {
  if (a < 0 || b < 0 || a >= LayerCount || b >= LayerCount) return;
  if (meet) { meets[a] |= 1u << b; meets[b] |= 1u << a; }
  else { meets[a] &= ~(1u << b); meets[b] &= ~(1u << a); }
}

bool Physics2D::LayersMeet(int a, int b) const {
  if (a < 0 || b < 0 || a >= LayerCount || b >= LayerCount) return false;
  return (meets[a] >> b) & 1u;
}

void Physics2D::Add(Collider2D* c, bool shown) {
  c->physicsIndex = static_cast<int32_t>(colliders.size());
  colliders.push_back(c);
  shownFlags.push_back(shown ? 1 : 0);
}

void Physics2D::SetShown(Collider2D* c, bool shown) {
  const int32_t i = c->physicsIndex;
  if (i >= 0 && static_cast<size_t>(i) < colliders.size() && colliders[i] == c) shownFlags[i] = shown ? 1 : 0;
}

void Physics2D::Remove(Collider2D* c) {
  size_t kept = 0;
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (colliders[i] == c) continue;
    colliders[kept] = colliders[i];
    shownFlags[kept] = shownFlags[i];
    colliders[kept]->physicsIndex = static_cast<int32_t>(kept);
    ++kept;
  }
  colliders.resize(kept);
  shownFlags.resize(kept);
  c->physicsIndex = -1;
  auto involves = [c](const Contact& k) { return k.a == c || k.b == c; };
  contacts.erase(std::remove_if(contacts.begin(), contacts.end(), involves), contacts.end());
  lastContacts.erase(std::remove_if(lastContacts.begin(), lastContacts.end(), involves), lastContacts.end());
}

bool Physics2D::Usable(const Collider2D* c) const {
  return c->enabled && c->GetObject()->ActiveInHierarchy() && !c->GetObject()->IsDestroyed();
}

void Physics2D::Test(const Body& a, const Body& b) {
  if (BoxesApart(a.minX, a.maxX, b.minX, b.maxX) || BoxesApart(a.minY, a.maxY, b.minY, b.maxY)) return;
  if (a.collider->GetObject() == b.collider->GetObject()) return;
  if (!Collider2D::Overlap(*a.collider, a.world, *b.collider, b.world)) return;
  const uint64_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
  found.push_back(lo << 32 | hi);
}

// The pairs between groups `a` and `b` (body numbers), or within `a` when `same`.
void Physics2D::FindPairs(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool same) {
  if (same ? a.size() <= 2 * SmallGroup : std::min(a.size(), b.size()) <= SmallGroup) {
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t j = same ? i + 1 : 0; j < (same ? a.size() : b.size()); ++j)
        Test(bodies[a[i]], bodies[same ? a[j] : b[j]]);
    return;
  }
  // Sort and sweep along x: a body meets the bodies of the other side (or of its own group)
  // whose boxes are still open when its own box opens.
  order.clear();
  for (uint32_t n : a) order.push_back(n << 1);
  if (!same)
    for (uint32_t n : b) order.push_back(n << 1 | 1);
  std::sort(order.begin(), order.end(), [this](uint32_t x, uint32_t y) {
    const float kx = SortKey(bodies[x >> 1].minX), ky = SortKey(bodies[y >> 1].minX);
    return kx != ky ? kx < ky : x < y;
  });
  activeA.clear();
  activeB.clear();
  for (uint32_t entry : order) {
    const Body& body = bodies[entry >> 1];
    const bool sideB = (entry & 1) != 0;
    std::vector<uint32_t>& others = same || sideB ? activeA : activeB;
    // Closed boxes leave the other side's open list as they are passed.
    size_t kept = 0;
    for (uint32_t other : others) {
      const Body& o = bodies[other];
      if (o.maxX < body.minX) continue;
      others[kept++] = other;
      Test(o, body);
    }
    others.resize(kept);
    (sideB ? activeB : activeA).push_back(entry >> 1);
  }
}

void Physics2D::Step() {
  contacts.clear();
  bodies.clear();
  for (auto& list : byLayer) list.clear();
  for (size_t i = 0; i < colliders.size(); ++i) {
    // Most colliders are on hidden pooled shots.
    if (!shownFlags[i]) continue;
    if (i + 8 < colliders.size() && shownFlags[i + 8]) PrefetchLines(colliders[i + 8], 2);
    if (i + 4 < colliders.size() && shownFlags[i + 4]) PrefetchLines(colliders[i + 4]->GetObject(), 3);
    Collider2D* c = colliders[i];
    if (!Usable(c) || c->layer < 0 || c->layer >= LayerCount) continue;
    Body body{static_cast<uint32_t>(i), c, c->InWorld(), 0, 0, 0, 0};
    const Vector2 centre = body.world.center;
    const Vector2 extent = c->shape == Collider2D::Shape::Circle ? Vector2{body.world.radius, body.world.radius}
                                                                  : body.world.half;
    const float sx = Slack(centre.x, extent.x), sy = Slack(centre.y, extent.y);
    body.minX = centre.x - extent.x - sx;
    body.maxX = centre.x + extent.x + sx;
    body.minY = centre.y - extent.y - sy;
    body.maxY = centre.y + extent.y + sy;
    byLayer[static_cast<size_t>(c->layer)].push_back(static_cast<uint32_t>(bodies.size()));
    bodies.push_back(body);
  }
  found.clear();
  for (int la = 0; la < LayerCount; ++la) {
    if (byLayer[la].empty()) continue;
    for (int lb = la; lb < LayerCount; ++lb)
      if (!byLayer[lb].empty() && LayersMeet(la, lb)) FindPairs(byLayer[la], byLayer[lb], la == lb);
  }
  // In the order a test of all pairs finds them: by the first collider, then the second.
  std::sort(found.begin(), found.end());
  for (uint64_t pair : found) contacts.push_back({colliders[pair >> 32], colliders[pair & 0xffffffffu]});

  // Both sides of a contact hear it, even when the first one's hook hides its own object (a
  // shot going back to its pool); a side hidden or destroyed before its turn hears nothing.
  const size_t count = contacts.size();
  for (size_t k = 0; k < count && k < contacts.size(); ++k) {
    const Contact c = contacts[k];
    const bool stay = std::binary_search(lastContacts.begin(), lastContacts.end(), c);
    if (stay) {
      if (Usable(c.a)) Tell(*c.a, *c.b, [](Behaviour& h, Collider2D& o) { h.OnTriggerStay2D(o); });
      if (Usable(c.b)) Tell(*c.b, *c.a, [](Behaviour& h, Collider2D& o) { h.OnTriggerStay2D(o); });
    } else {
      if (Usable(c.a)) Tell(*c.a, *c.b, [](Behaviour& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
      if (Usable(c.b)) Tell(*c.b, *c.a, [](Behaviour& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
    }
  }
  lastContacts.assign(contacts.begin(), contacts.end());
  std::sort(lastContacts.begin(), lastContacts.end());
}

}  // namespace engine
