// The fitting of the solver's ordering weights: the solved positions' text
// lines, the least-squares fit of the pattern tables, and the weights' text file.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/solver_order.h"

namespace takro::fit {

// A solved position: the side to move owns P; valore is its exact final disc difference.
struct CAMPIONE {
  MASK P = 0, O = 0;
  int valore = 0;
};

// "P O value": the two masks in hexadecimal and the value.
inline std::string RIGACAMPIONE(const CAMPIONE& c) {
  char b[64];
  std::snprintf(b, sizeof b, "%016llx %016llx %d", static_cast<unsigned long long>(c.P),
                static_cast<unsigned long long>(c.O), c.valore);
  return b;
}
inline bool LEGGICAMPIONE(const std::string& riga, CAMPIONE& c) {
  unsigned long long p = 0, o = 0;
  int v = 0;
  char resto = 0;
  if (std::sscanf(riga.c_str(), "%llx %llx %d %c", &p, &o, &v, &resto) != 3) return false;
  if (p & o || v < -64 || v > 64) return false;
  c = CAMPIONE{p, o, v};
  return true;
}

// The weights of one set while fitting, in discs.
struct PESIREALI {
  std::vector<double> t[ordine::NPATTERN];
  double scalari[ordine::NSCALARI] = {};
  PESIREALI() {
    for (int k = 0; k < ordine::NPATTERN; ++k) t[k].assign(ordine::DIMENSIONE[k], 0.0);
  }
};

// The index of a pattern's mirror image: an edge read from its other end, a corner
// block across its diagonal.
inline int SPECCHIO(int k, int idx) {
  int d[9] = {}, m[9] = {};
  const int c = ordine::CELLE[k];
  for (int i = 0; i < c; ++i, idx /= 3) d[i] = idx % 3;
  for (int i = 0; i < c; ++i) {
    m[i] = k == ordine::ANGOLO33 ? d[i % 3 * 3 + i / 3] : d[7 - i];
  }
  int r = 0;
  for (int i = c - 1; i >= 0; --i) r = 3 * r + m[i];
  return r;
}

// Per pattern, the index that stands for each index and its mirror image while fitting.
struct CANONICI {
  std::vector<int> c[ordine::NPATTERN];
  CANONICI() {
    for (int k = 0; k < ordine::NPATTERN; ++k) {
      c[k].resize(ordine::DIMENSIONE[k]);
      for (int i = 0; i < ordine::DIMENSIONE[k]; ++i) {
        const int s = SPECCHIO(k, i);
        c[k][i] = s < i ? s : i;
      }
    }
  }
};
inline const CANONICI& CANONE() {
  static const CANONICI c;
  return c;
}

// One set of weights as the solver holds it (weights in 1/UNITA of a disc), each
// pattern's mirror image given its weight.
inline void ARROTONDA(const PESIREALI& r, ordine::PESI& w) {
  const auto a = [](double x) {
    const double v = std::round(x * ordine::UNITA);
    return v > 32767 ? 32767 : v < -32767 ? -32767 : v;
  };
  std::int16_t* t[ordine::NPATTERN] = {w.bordo, w.angolo};
  for (int k = 0; k < ordine::NPATTERN; ++k)
    for (int i = 0; i < ordine::DIMENSIONE[k]; ++i)
      t[k][i] = static_cast<std::int16_t>(a(r.t[k][CANONE().c[k][i]]));
  for (int k = 0; k < ordine::NSCALARI; ++k) w.scalari[k] = static_cast<std::int32_t>(a(r.scalari[k]));
}

// A position's features: every pattern's index, as the fit stands for it, and the scalar terms.
struct CARATTERI {
  int idx[ordine::NISTANZE];
  int x[ordine::NSCALARI];
};
inline CARATTERI CARATTERIDI(MASK P, MASK O) {
  CARATTERI c;
  ordine_::INDICI(P, O, c.idx);
  for (int i = 0; i < ordine::NISTANZE; ++i) c.idx[i] = CANONE().c[ordine::PATTERNDI[i]][c.idx[i]];
  ordine_::SCALARI(MOSSEM(P, O), MOSSEM(O, P), c.x);
  return c;
}

inline double PREVISIONE(const PESIREALI& w, const CARATTERI& c) {
  double s = 0;
  for (int i = 0; i < ordine::NISTANZE; ++i) s += w.t[ordine::PATTERNDI[i]][c.idx[i]];
  for (int k = 0; k < ordine::NSCALARI; ++k) s += w.scalari[k] * c.x[k];
  return s;
}

struct OPZIONI {
  int passi = 1000;         // rounds over all positions
  double regola = 5;        // the ridge: a weight seen this often is pulled halfway to 0
  double passo = 1.0;       // the step, in shares of the residual
};

// Least squares with a ridge (the squared weights times regola added to the squared
// errors), by rounds of simultaneous steps: each weight moves by its mean residual
// over the positions that use it less its ridge pull, shared among the terms of a
// position. Returns the root mean square error before the last round.
inline double ADATTA(const std::vector<CAMPIONE>& campioni, PESIREALI& w, const OPZIONI& op = {}) {
  const std::size_t n = campioni.size();
  if (!n) return 0;
  std::vector<CARATTERI> c(n);
  for (std::size_t i = 0; i < n; ++i) c[i] = CARATTERIDI(campioni[i].P, campioni[i].O);
  std::vector<double> conta[ordine::NPATTERN];
  for (int k = 0; k < ordine::NPATTERN; ++k) conta[k].assign(ordine::DIMENSIONE[k], 0.0);
  double xx[ordine::NSCALARI] = {};
  for (std::size_t i = 0; i < n; ++i) {
    for (int j = 0; j < ordine::NISTANZE; ++j) conta[ordine::PATTERNDI[j]][c[i].idx[j]] += 1;
    for (int k = 0; k < ordine::NSCALARI; ++k) xx[k] += double(c[i].x[k]) * c[i].x[k];
  }
  // A position has NISTANZE pattern terms and the scalars: each takes its share.
  const double quota = op.passo / (ordine::NISTANZE + ordine::NSCALARI);
  std::vector<double> g[ordine::NPATTERN];
  for (int k = 0; k < ordine::NPATTERN; ++k) g[k].assign(ordine::DIMENSIONE[k], 0.0);
  double mse = 0;
  for (int passo = 0; passo < op.passi; ++passo) {
    for (int k = 0; k < ordine::NPATTERN; ++k) std::fill(g[k].begin(), g[k].end(), 0.0);
    double gs[ordine::NSCALARI] = {};
    mse = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double e = campioni[i].valore - PREVISIONE(w, c[i]);
      mse += e * e;
      for (int j = 0; j < ordine::NISTANZE; ++j) g[ordine::PATTERNDI[j]][c[i].idx[j]] += e;
      for (int k = 0; k < ordine::NSCALARI; ++k) gs[k] += e * c[i].x[k];
    }
    for (int k = 0; k < ordine::NPATTERN; ++k)
      for (int i = 0; i < ordine::DIMENSIONE[k]; ++i)
        if (conta[k][i] > 0) w.t[k][i] += quota * (g[k][i] - op.regola * w.t[k][i]) / (conta[k][i] + op.regola);
    for (int k = 0; k < ordine::NSCALARI; ++k)
      if (xx[k] > 0) w.scalari[k] += quota * gs[k] / xx[k];
  }
  return std::sqrt(mse / n);
}

inline double ERRORE(const std::vector<CAMPIONE>& campioni, const PESIREALI& w) {
  if (campioni.empty()) return 0;
  double mse = 0;
  for (const CAMPIONE& k : campioni) {
    const double e = k.valore - PREVISIONE(w, CARATTERIDI(k.P, k.O));
    mse += e * e;
  }
  return std::sqrt(mse / campioni.size());
}

// The weights' text: comment lines start with '#'; then the line
//   formato VUOTEMIN VUOTEMAX NSCALARI DIMENSIONE...
// that the program is built for, and per set of weights
//   scalari E m c
//   NAME E FIRST w w w ...     (NAME one of the patterns' names; up to 32 weights a line)
// with E the set's number of empty squares and every weight in 1/UNITA of a disc.
inline const char* const NOMEPATTERN[ordine::NPATTERN] = {"bordo", "angolo"};

inline std::string FORMATO() {
  std::string s = "formato " + std::to_string(ordine::VUOTEMIN) + ' ' + std::to_string(ordine::VUOTEMAX) + ' ' +
                  std::to_string(ordine::NSCALARI);
  for (int k = 0; k < ordine::NPATTERN; ++k) s += ' ' + std::to_string(ordine::DIMENSIONE[k]);
  return s;
}

inline void SCRIVIPESI(std::ostream& out, const ordine::PESI* w, const std::string& intestazione) {
  out << intestazione << FORMATO() << '\n';
  for (int f = 0; f < ordine::FASCE; ++f) {
    const int e = ordine::VUOTEMIN + f;
    out << "scalari " << e;
    for (int k = 0; k < ordine::NSCALARI; ++k) out << ' ' << w[f].scalari[k];
    out << '\n';
    const std::int16_t* t[ordine::NPATTERN] = {w[f].bordo, w[f].angolo};
    for (int k = 0; k < ordine::NPATTERN; ++k)
      for (int i = 0; i < ordine::DIMENSIONE[k]; i += 32) {
        out << NOMEPATTERN[k] << ' ' << e << ' ' << i;
        for (int j = i; j < i + 32 && j < ordine::DIMENSIONE[k]; ++j) out << ' ' << t[k][j];
        out << '\n';
      }
  }
}

// Reads the weights' text into w (every weight the text leaves out is 0); false
// with a message naming the line where it is not such a text.
inline bool LEGGIPESI(std::istream& in, ordine::PESI* w, std::string& errore) {
  for (int f = 0; f < ordine::FASCE; ++f) w[f] = ordine::PESI{};
  std::string riga;
  for (int nr = 1; std::getline(in, riga); ++nr) {
    if (riga.empty() || riga[0] == '#') continue;
    if (riga.rfind("formato", 0) == 0) {
      if (riga != FORMATO()) {
        errore = "line " + std::to_string(nr) + ": weights for another layout (" + riga + ", not " + FORMATO() + ")";
        return false;
      }
      continue;
    }
    std::istringstream s(riga);
    std::string nome;
    int e = 0;
    s >> nome >> e;
    const auto sbaglio = [&](const char* cosa) {
      errore = "line " + std::to_string(nr) + ": " + cosa;
      return false;
    };
    if (!s || e < ordine::VUOTEMIN || e > ordine::VUOTEMAX) return sbaglio("no name and number of empty squares");
    ordine::PESI& p = w[e - ordine::VUOTEMIN];
    if (nome == "scalari") {
      for (int k = 0; k < ordine::NSCALARI; ++k)
        if (!(s >> p.scalari[k])) return sbaglio("too few scalar weights");
    } else {
      int k = 0;
      while (k < ordine::NPATTERN && nome != NOMEPATTERN[k]) ++k;
      if (k == ordine::NPATTERN) return sbaglio("unknown pattern");
      std::int16_t* t[ordine::NPATTERN] = {p.bordo, p.angolo};
      int i = -1, v = 0;
      if (!(s >> i) || i < 0) return sbaglio("no first index");
      while (s >> v) {
        if (i >= ordine::DIMENSIONE[k]) return sbaglio("index past the pattern's end");
        if (v < -32767 || v > 32767) return sbaglio("weight out of range");
        t[k][i++] = static_cast<std::int16_t>(v);
      }
    }
    if (!s.eof()) return sbaglio("not a number");
  }
  return true;
}

}  // namespace takro::fit
