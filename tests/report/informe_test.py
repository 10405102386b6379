#!/usr/bin/env python3
"""The test report (scripts/test-report) read through a small CTest folder of three test
programs, registered as the project registers its own. Its first ctest run passes; in
the second one program raises SIGSEGV halfway through and another cannot start (its
shared library is gone). The report must count no result of the first run in the second
and give both programs a row with their tests named, and fail, with or without CI; nor
may it count the results of a program that the last run did not choose, nor read the
record of an earlier run. An entry that is no GoogleTest program has its row too, and a
program run in shares has one per share, each naming its own tests, a disabled one among
them. A program that hangs is stopped at its entry's time limit, and the report says so.
A pass that ran no test fails."""

import argparse
import datetime
import glob
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None
PROGRAMAS = ("informe_prueba", "informe_sin_arranque", "informe_desactivada", "libinforme_biblioteca.so")
# ctest and the programs run for minutes at most on a busy machine; a hang fails.
LIMITE = 600
FILA = re.compile(r"^  (\S+) +(\d+) run +(\d+) skipped +(\d+) disabled +(\d+) filtered out +(\d+) failed(.*)$")


def sin_core():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class Carpeta:
    """A fresh copy of the programs and a CTest folder of its own that registers them,
    removed at the end of the case."""

    def __init__(self, prueba, *definiciones):
        self.prueba = prueba
        self.definiciones = definiciones
        raiz = tempfile.mkdtemp(prefix="tarvelo-informe-")
        prueba.addCleanup(shutil.rmtree, raiz, True)
        self.bin = os.path.join(raiz, "bin")
        os.mkdir(self.bin)
        for programa in PROGRAMAS:
            shutil.copy2(os.path.join(ARGS.programs, programa), self.bin)
        self.build = os.path.join(raiz, "build")
        self.configura()
        # Nothing of the run that started this test leaks in: each call names its own.
        self.entorno = {k: v for k, v in os.environ.items() if k not in ("GTEST_FILTER", "CI", "INFORME_FALLA", "INFORME_ASERTO",
                                                                  "INFORME_GUION", "INFORME_PAPEL")}

    def configura(self):
        r = subprocess.run([ARGS.cmake, "-S", ARGS.fixture, "-B", self.build, "-DTARVELO_ROOT=" + ARGS.root,
                            "-DPROGRAMAS=" + self.bin, *self.definiciones], capture_output=True, text=True, timeout=LIMITE)
        self.prueba.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def ctest(self, *opciones, **entorno):
        """ctest's exit status and output."""
        r = subprocess.run([ARGS.ctest, *opciones], cwd=self.build, env={**self.entorno, **entorno}, capture_output=True,
                           text=True, timeout=LIMITE, preexec_fn=sin_core)
        return r.returncode, r.stdout + r.stderr

    def informe(self, *opciones, seleccion=(), **entorno):
        """The report's exit status, its rows ({program: (run, skipped, disabled, filtered,
        failed, mark)}) and its whole text; `seleccion`, the ctest options that chose the
        tests."""
        r = subprocess.run([sys.executable, ARGS.report, *opciones, self.build, *seleccion],
                           env={**self.entorno, **entorno}, capture_output=True, text=True, timeout=LIMITE)
        filas = {}
        for linea in r.stdout.splitlines():
            m = FILA.match(linea)
            if m:
                filas[m.group(1)] = tuple(int(x) for x in m.groups()[1:6]) + (m.group(7).strip(),)
        return r.returncode, filas, r.stdout + r.stderr


class Informe(unittest.TestCase):
    def test_un_programa_que_no_deja_resultados_tiene_su_fila_y_falla(self):
        # (case, results emptied before the second run as scripts/test does, the filter of
        # the second run as in the sanitized pass, its rows, the lines naming its tests)
        casos = [
            ("a hand run over the first run's results", False, None,
             {"test_pasa": (2, 0, 0, 0, 0, ""),
              "test_revienta": (0, 0, 0, 0, 2, "LEFT NO RESULTS"),
              "test_arranque": (0, 0, 0, 0, 1, "LEFT NO RESULTS"),
              "total": (2, 0, 0, 0, 3, "")},
             ["NOT RUN: test_revienta Informe.Pasa: its program left no results",
              "NOT RUN: test_revienta Informe.Revienta: its program left no results"]),
            ("a filtered run on emptied results", True, "-Informe.Pasa",
             {"test_pasa": (1, 0, 0, 1, 0, ""),
              "test_revienta": (0, 0, 0, 1, 1, "LEFT NO RESULTS"),
              "test_arranque": (0, 0, 0, 0, 1, "LEFT NO RESULTS"),
              "total": (1, 0, 0, 2, 2, "")},
             ["LEFT OUT BY FILTER: test_revienta Informe.Pasa (filter -Informe.Pasa)",
              "NOT RUN: test_revienta Informe.Revienta: its program left no results"]),
        ]
        for caso, vacia, filtro, filas, nombradas in casos:
            with self.subTest(caso):
                c = Carpeta(self)
                rc, texto = c.ctest()
                self.assertEqual(rc, 0, texto)
                # Under CI, where the report is strictest, the first run's results count.
                rc, vistas, texto = c.informe(CI="true")
                self.assertEqual(rc, 0, texto)
                self.assertEqual(vistas, {"test_pasa": (2, 0, 0, 0, 0, ""), "test_revienta": (2, 0, 0, 0, 0, ""),
                                          "test_arranque": (2, 0, 0, 0, 0, ""), "total": (6, 0, 0, 0, 0, "")}, texto)
                os.remove(os.path.join(c.bin, "libinforme_biblioteca.so"))
                if vacia:
                    shutil.rmtree(os.path.join(c.build, "test-results"))
                    c.configura()
                segunda = {"INFORME_FALLA": "1"}
                if filtro:
                    segunda["GTEST_FILTER"] = filtro
                rc, texto = c.ctest(**segunda)
                self.assertNotEqual(rc, 0, texto)
                for ci in ("", "true"):
                    entorno = {"CI": ci}
                    if filtro:
                        entorno["GTEST_FILTER"] = filtro
                    rc, vistas, texto = c.informe(**entorno)
                    self.assertNotEqual(rc, 0, texto)
                    self.assertEqual(vistas, filas, texto)
                    for linea in nombradas:
                        self.assertIn("  " + linea + "\n", texto)
                    # ctest's record gives the reason the program did not start.
                    self.assertRegex(texto, r"ERROR: test_arranque left no results \([^)]*\): it did not start, "
                                            r"crashed or was stopped; ctest: Test Failed; its output ends "
                                            r"\"[^\"]*error while loading shared libraries: libinforme_biblioteca")
                    self.assertIn("ERROR: test_arranque could not list its tests either: counted as one failed", texto)
                    self.assertRegex(texto, r"ERROR: test_revienta left no results \([^)]*\): it did not start, "
                                            r"crashed or was stopped; ctest: Test Failed")

    def test_una_pasada_que_no_corrio_ninguna_prueba_falla(self):
        # Nothing checked is no green pass, CI or not: a selection ctest finds no entry
        # for, or entries whose filter lets none of their tests run.
        casos = [("ctest lists no entry", ("-R", "^ninguna$"), {},
                  "ERROR: no test ran: ctest lists no test entry in "),
                 ("every test filtered out", (), {"GTEST_FILTER": "Ninguna.*"},
                  "ERROR: no test ran: the entries ctest lists ran none (total 0 run)")]
        for caso, seleccion, entorno, linea in casos:
            with self.subTest(caso):
                c = Carpeta(self)
                c.ctest(*seleccion, **entorno)
                for ci in ("", "true"):
                    rc, vistas, texto = c.informe(seleccion=seleccion, CI=ci, **entorno)
                    self.assertNotEqual(rc, 0, texto)
                    self.assertEqual(vistas["total"][0], 0, texto)
                    self.assertIn("  " + linea, texto)

    def test_los_resultados_de_un_programa_que_la_ultima_pasada_no_corrio_no_cuentan(self):
        # The last ctest run chose one program; the report of the whole folder counts no
        # result of the run before it.
        c = Carpeta(self)
        rc, texto = c.ctest()
        self.assertEqual(rc, 0, texto)
        rc, texto = c.ctest("-R", "^test_pasa")
        self.assertEqual(rc, 0, texto)
        rc, vistas, texto = c.informe()
        self.assertNotEqual(rc, 0, texto)
        self.assertEqual(vistas, {"test_pasa": (2, 0, 0, 0, 0, ""), "test_revienta": (0, 0, 0, 0, 2, "LEFT NO RESULTS"),
                                  "test_arranque": (0, 0, 0, 0, 2, "LEFT NO RESULTS"),
                                  "total": (2, 0, 0, 0, 4, "")}, texto)
        self.assertIn("ERROR: test_revienta left no results: the ctest run reported did not run it", texto)
        self.assertIn("are an earlier run's, not counted", texto)

    def test_cada_prueba_fallida_se_nombra_con_su_causa(self):
        # A test that fails on its assertion, in each program that starts: the end of the
        # report names it, where it failed and what the assertion saw.
        c = Carpeta(self)
        rc, texto = c.ctest(INFORME_ASERTO="1")
        self.assertNotEqual(rc, 0, texto)
        rc, vistas, texto = c.informe()
        self.assertNotEqual(rc, 0, texto)
        self.assertEqual(vistas["total"], (6, 0, 0, 0, 3, ""), texto)
        for programa in ("test_pasa", "test_revienta", "test_arranque"):
            self.assertRegex(texto, r"\n  FAILED: %s Informe\.Pasa \(\S*programa\.cpp:\d+\): Expected equality"
                             % programa)
        self.assertNotIn("Informe.Revienta (", texto)

    def test_una_entrada_que_no_es_un_programa_de_googletest_tiene_su_fila(self):
        # ctest's result counts as one test. A clearing entry has a row only when it
        # fails: here its program's results are a folder it cannot remove.
        pasa = {"test_pasa": (2, 0, 0, 0, 0, ""), "test_revienta": (2, 0, 0, 0, 0, ""),
                "test_arranque": (2, 0, 0, 0, 0, ""), "test_guion": (1, 0, 0, 0, 0, "")}
        casos = [
            ("the entry fails", {"INFORME_GUION": "1"}, None,
             {"test_guion": (1, 0, 0, 0, 1, ""), "total": (7, 0, 0, 0, 1, "")},
             r"\n  FAILED: test_guion: ctest: Test Failed; its output ends \"el guion falla\"\n"),
            ("a clearing entry fails", {}, "test_pasa",
             {"test_pasa.clear-results": (1, 0, 0, 0, 1, ""), "test_pasa": (0, 0, 0, 0, 2, "LEFT NO RESULTS"),
              "total": (6, 0, 0, 0, 3, "")},
             r"\n  FAILED: test_pasa\.clear-results: ctest: Test Failed; its output ends \"Error removing directory"),
        ]
        for caso, entorno, atasca, filas, fallida in casos:
            with self.subTest(caso):
                c = Carpeta(self, "-DCON_GUION=ON")
                rc, texto = c.ctest()
                self.assertEqual(rc, 0, texto)
                rc, vistas, texto = c.informe(CI="true")
                self.assertEqual(rc, 0, texto)
                self.assertEqual(vistas, {**pasa, "total": (7, 0, 0, 0, 0, "")}, texto)
                if atasca:
                    os.remove(os.path.join(c.build, "test-results", atasca + ".json"))
                    os.makedirs(os.path.join(c.build, "test-results", atasca + ".json", "dentro"))
                rc, texto = c.ctest(**entorno)
                self.assertNotEqual(rc, 0, texto)
                rc, vistas, texto = c.informe()
                self.assertNotEqual(rc, 0, texto)
                self.assertEqual(vistas, {**pasa, **filas}, texto)
                self.assertRegex(texto, fallida)

    def test_se_lee_el_registro_de_la_ultima_pasada(self):
        # An ordinary run passes; a dashboard-mode run of the crashing program follows and
        # leaves the ordinary run's record in place. ctest's records state their start to
        # the minute: the ordinary one is put a day back, or on the other's minute, where
        # the report cannot tell which is last unless the record is named to it.
        c = Carpeta(self)
        rc, texto = c.ctest()
        self.assertEqual(rc, 0, texto)
        rc, texto = c.ctest("-T", "Test", "-R", "^test_revienta$", INFORME_FALLA="1")
        self.assertNotEqual(rc, 0, texto)
        ordinario = os.path.join(c.build, "Testing", "Temporary", "LastTest.log")
        tablero = glob.glob(os.path.join(c.build, "Testing", "Temporary", "LastTest_*.log"))
        self.assertEqual(len(tablero), 1, tablero)
        tablero = tablero[0]
        with open(tablero) as f:
            inicio = f.readline()
        zona = inicio.split()[-1]
        ayer = "Start testing: %s %s\n" % ((datetime.datetime.now() - datetime.timedelta(days=1))
                                           .strftime("%b %d %H:%M"), zona)
        tras_el_tablero = {"test_pasa": (0, 0, 0, 0, 2, "LEFT NO RESULTS"),
                           "test_revienta": (0, 0, 0, 0, 2, "LEFT NO RESULTS"),
                           "test_arranque": (0, 0, 0, 0, 2, "LEFT NO RESULTS"), "total": (0, 0, 0, 0, 6, "")}
        casos = [("the ordinary run a day earlier", ayer, (), tras_el_tablero),
                 ("both in one minute", inicio, (), {}),
                 ("both in one minute, the record named", inicio, ("--record", tablero), tras_el_tablero)]
        for caso, linea, opciones, filas in casos:
            with self.subTest(caso):
                with open(ordinario) as f:
                    resto = f.readlines()[1:]
                with open(ordinario, "w") as f:
                    f.writelines([linea] + resto)
                tiempos = [os.stat(r).st_mtime_ns for r in (ordinario, tablero)]
                rc, vistas, texto = c.informe(*opciones)
                self.assertNotEqual(rc, 0, texto)
                self.assertEqual(vistas, filas, texto)
                if filas:
                    self.assertIn("ERROR: test_pasa left no results: the ctest run reported did not run it", texto)
                    self.assertRegex(texto, r"ERROR: test_revienta left no results \([^)]*\): it did not start, "
                                            r"crashed or was stopped; ctest: Test Failed")
                else:
                    self.assertIn("  ERROR: cannot tell which of ctest's records is the last run's: ", texto)
                    self.assertIn("LastTest.log and %s started at the same time" % tablero, texto)
                # Listing the programs leaves the records as they were, times and all.
                self.assertEqual([os.stat(r).st_mtime_ns for r in (ordinario, tablero)], tiempos)

    def test_un_programa_en_partes_nombra_cada_prueba_en_la_suya(self):
        # The program's two tests in two shares, GoogleTest dealing the k-th test that the
        # filter lets run to share k mod 2: each share counts and names its own tests only,
        # filtered ones included, and a share that crashes names only the tests it had.
        resto = {"test_pasa": (2, 0, 0, 0, 0, ""), "test_revienta": (2, 0, 0, 0, 0, ""),
                 "test_arranque": (2, 0, 0, 0, 0, "")}
        casos = [
            ("every test run", {}, 0,
             {"test_partido.1": (1, 0, 0, 0, 0, ""), "test_partido.2": (1, 0, 0, 0, 0, ""),
              "total": (8, 0, 0, 0, 0, "")}, []),
            ("the first test filtered out, so the second is the first share's", {"GTEST_FILTER": "-Informe.Pasa"}, 0,
             {"test_pasa": (1, 0, 0, 1, 0, ""), "test_revienta": (1, 0, 0, 1, 0, ""),
              "test_arranque": (1, 0, 0, 1, 0, ""), "test_partido.1": (1, 0, 0, 1, 0, ""),
              "test_partido.2": (0, 0, 0, 0, 0, ""), "total": (4, 0, 0, 4, 0, "")},
             ["LEFT OUT BY FILTER: test_partido.1 Informe.Pasa (filter -Informe.Pasa)"]),
            ("the second share crashes", {"INFORME_FALLA": "1"}, 1,
             {"test_partido.1": (1, 0, 0, 0, 0, ""), "test_partido.2": (0, 0, 0, 0, 1, "LEFT NO RESULTS")},
             ["NOT RUN: test_partido.2 Informe.Revienta: its program left no results"]),
        ]
        for caso, entorno, falla, filas, nombradas in casos:
            with self.subTest(caso):
                c = Carpeta(self, "-DCON_PARTES=ON")
                rc, texto = c.ctest(**entorno)
                self.assertEqual(rc != 0, bool(falla), texto)
                rc, vistas, texto = c.informe(CI="true", **entorno)
                self.assertEqual(rc != 0, bool(falla), texto)
                self.assertEqual({k: v for k, v in vistas.items() if k in filas}, filas, texto)
                if "total" not in filas:
                    # The crashing program's own entry, test_revienta, crashes too.
                    self.assertEqual(vistas["test_pasa"], resto["test_pasa"], texto)
                for linea in nombradas:
                    self.assertIn("  " + linea + "\n", texto)
                self.assertNotIn("test_partido.2 Informe.Pasa", texto)

    def test_un_programa_que_se_cuelga_se_para_en_su_limite_y_se_nombra(self):
        # The hanging program's entry fails at its limit of 3 seconds, not at ctest's
        # default of 1,500 (the case's own limit, LIMITE, ends a run that hangs); the
        # report names it and why, and a program that crashed is still told apart.
        c = Carpeta(self, "-DCON_CUELGA=ON")
        rc, texto = c.ctest()
        self.assertEqual(rc, 0, texto)
        rc, texto = c.ctest(INFORME_FALLA="1")
        self.assertNotEqual(rc, 0, texto)
        self.assertRegex(texto, r"test_cuelga \.*\*\*\*Timeout", texto)
        rc, vistas, texto = c.informe()
        self.assertNotEqual(rc, 0, texto)
        self.assertEqual(vistas["test_cuelga"], (0, 0, 0, 0, 2, "LEFT NO RESULTS"), texto)
        self.assertEqual(vistas["test_pasa"], (2, 0, 0, 0, 0, ""), texto)
        self.assertIn("  NOT RUN: test_cuelga Informe.Revienta: its program left no results\n", texto)
        self.assertRegex(texto, r"ERROR: test_cuelga left no results \([^)]*\): it did not start, crashed or was "
                                r"stopped; ctest stopped it at its time limit of 3 s")
        self.assertRegex(texto, r"ERROR: test_revienta left no results \([^)]*\): it did not start, crashed or was "
                                r"stopped; ctest: Test Failed")
        # The entry that ran to its limit is the nearest it, first of three.
        self.assertRegex(texto, r"\n  NEAREST THEIR TIME LIMITS: test_cuelga [0-9]+ s of 3 s \((0\.9[5-9]|1\.[0-9]{2})\); "
                                r"test_\w+ [0-9]+ s of 600 s \(0\.[0-9]{2}\); test_\w+ [0-9]+ s of 600 s \(0\.[0-9]{2}\)\n")
        # On a busy machine ctest's record of an entry it stopped can fall just short of
        # the limit; one that ended well before it failed by itself.
        registro = os.path.join(c.build, "Testing", "Temporary", "LastTest.log")
        with open(registro, encoding="utf-8") as f:
            original = f.read()
        for segundos, razon in (("2.99", "ctest stopped it at its time limit of 3 s"), ("2.40", "ctest: Test Failed")):
            with self.subTest(segundos=segundos):
                cambiado, n = re.subn(r"(Testing: test_cuelga\n(?:.*\n)*?Test time = *)[0-9.]+", r"\g<1>" + segundos,
                                      original)
                self.assertEqual(n, 1, original)
                with open(registro, "w", encoding="utf-8") as f:
                    f.write(cambiado)
                rc, vistas, texto = c.informe()
                self.assertNotEqual(rc, 0, texto)
                self.assertRegex(texto, r"ERROR: test_cuelga left no results \([^)]*\): it did not start, crashed or "
                                        r"was stopped; " + re.escape(razon))

    def test_una_prueba_desactivada_no_cuenta_al_repartir_las_partes(self):
        # The program's tests are Pasa, DISABLED_Apartada and Revienta, in two shares.
        # GoogleTest deals the k-th test that can run to share k mod 2; a disabled test
        # goes to the share of the count before it and does not move it: Pasa is the
        # first share's, the other two the second's. The report deals them so when it
        # lists the program (a filter in force, or a share that left no results), and so
        # accounts for each of the three tests in exactly one share.
        casos = [
            ("a filter in force", {"GTEST_FILTER": "-Informe.Ninguna"}, False,
             {"test_desactivada.1": (1, 0, 0, 0, 0, ""), "test_desactivada.2": (1, 0, 1, 0, 0, "")},
             ["NOT RUN: test_desactivada.2 Informe.DISABLED_Apartada disabled ("]),
            ("the second share crashes", {"INFORME_FALLA": "1"}, True,
             {"test_desactivada.1": (1, 0, 0, 0, 0, ""), "test_desactivada.2": (0, 0, 1, 0, 1, "LEFT NO RESULTS")},
             ["NOT RUN: test_desactivada.2 Informe.DISABLED_Apartada disabled\n",
              "NOT RUN: test_desactivada.2 Informe.Revienta: its program left no results\n"]),
        ]
        for caso, entorno, falla, filas, nombradas in casos:
            with self.subTest(caso):
                c = Carpeta(self, "-DCON_DESACTIVADA=ON")
                rc, texto = c.ctest(**entorno)
                self.assertEqual(rc != 0, falla, texto)
                rc, vistas, texto = c.informe(**entorno)
                self.assertEqual(rc != 0, falla, texto)
                self.assertEqual({k: v for k, v in vistas.items() if k in filas}, filas, texto)
                self.assertEqual(sum(sum(v[:5]) for k, v in vistas.items() if k in filas), 3, texto)
                for linea in nombradas:
                    self.assertIn("  " + linea, texto)
                self.assertNotRegex(texto, r"test_desactivada\.1 Informe\.(DISABLED_Apartada|Revienta)")
                self.assertNotIn("test_desactivada.2 Informe.Pasa", texto)


if __name__ == "__main__":
    analizador = argparse.ArgumentParser()
    for opcion in ("--report", "--root", "--fixture", "--programs", "--cmake", "--ctest"):
        analizador.add_argument(opcion, required=True)
    ARGS, resto = analizador.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + resto)
