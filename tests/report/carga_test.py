#!/usr/bin/env python3
"""The load runner (scripts/under-load) over a small test program of its own
(tests/report/carga.cpp): it counts only what each copy's run wrote. A --keep folder
used before holds the results of a run whose every test passed; a copy that then ends
with 0 in the middle of its tests, or after them without its results, writes none and
must fail the run, not be read from the old results. A copy that crashes after tests
that skipped blames the test it crashed in, and counts no skipped test at all."""

import argparse
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None
LIMITE = 600  # a copy and its runner take seconds; a hang fails
PRUEBAS = {"Carga.Pasa", "Carga.Omitida", "Carga.OtraOmitida"}
FILA = re.compile(r"^ *(\d+)/(\d+) +(.+?)(   <-- FAILED)?$")


def sin_core():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class Carga(unittest.TestCase):
    def setUp(self):
        self.carpeta = tempfile.mkdtemp(prefix="tarvelo-carga-")
        self.addCleanup(shutil.rmtree, self.carpeta, True)

    def corre(self, papel=""):
        """One copy, one round, on a core of this process, no busy loop, its logs kept in
        this case's folder: the runner's exit status, its rows ({test: (passed, ran)})
        and its whole text."""
        entorno = {k: v for k, v in os.environ.items()
                   if not k.startswith("GTEST_") and k != "CARGA_PAPEL"}
        if papel:
            entorno["CARGA_PAPEL"] = papel
        nucleo = str(min(os.sched_getaffinity(0)))
        r = subprocess.run([sys.executable, ARGS.runner, "--copies", "1", "--runs", "1", "--cores", nucleo,
                            "--busy", "0", "--keep", self.carpeta, ARGS.program],
                           env=entorno, capture_output=True, text=True, timeout=LIMITE, preexec_fn=sin_core)
        filas = {}
        for linea in r.stdout.splitlines():
            m = FILA.match(linea)
            if m:
                filas[m.group(3)] = (int(m.group(1)), int(m.group(2)))
        return r.returncode, filas, r.stdout + r.stderr

    def registro(self):
        """The copy's log in the kept folder."""
        nombre = os.path.basename(ARGS.program) + "-1-1.log"
        with open(os.path.join(self.carpeta, nombre), errors="replace") as f:
            return f.read()

    def test_una_copia_que_sale_sin_resultados_falla_aunque_la_carpeta_tenga_los_de_antes(self):
        rc, filas, texto = self.corre()
        self.assertEqual(rc, 0, texto)
        self.assertEqual(filas, {"Carga.Pasa": (1, 1)}, texto)
        programa = "(%s wrote no results)" % os.path.basename(ARGS.program)
        for papel in ("sale", "sale-al-final"):
            with self.subTest(papel):
                rc, filas, texto = self.corre(papel)
                self.assertEqual(rc, 1, texto)
                self.assertNotRegex(texto, r"\b0 failed")
                registro = self.registro()
                # The test that had begun and not ended when the copy left, or, left
                # after them all, the program.
                empezadas = re.findall(r"^\[ RUN      \] (\S+)$", registro, re.M)
                terminadas = re.findall(r"^\[ +(?:OK|SKIPPED|FAILED) +\] (\S+) \(", registro, re.M)
                if papel == "sale":
                    self.assertEqual(len(empezadas), 2, registro)
                    culpable = empezadas[-1]
                    self.assertNotIn(culpable, terminadas, registro)
                else:
                    self.assertEqual(set(terminadas), PRUEBAS, registro)
                    culpable = programa
                self.assertEqual(filas.get(culpable), (0, 1), texto)
                self.assertEqual([k for k, (bien, total) in filas.items() if bien != total], [culpable], texto)

    def test_una_copia_que_revienta_no_culpa_a_las_pruebas_omitidas(self):
        rc, filas, texto = self.corre("revienta")
        self.assertEqual(rc, 1, texto)
        registro = self.registro()
        empezadas = re.findall(r"^\[ RUN      \] (\S+)$", registro, re.M)
        omitidas = set(re.findall(r"^\[  SKIPPED \] (\S+) \(", registro, re.M))
        self.assertEqual(set(empezadas), PRUEBAS, registro)
        self.assertTrue(omitidas, registro)
        # The last to start crashed as it began; every other ran before it.
        culpable = empezadas[-1]
        self.assertNotIn(culpable, omitidas, registro)
        self.assertEqual(filas.get(culpable), (0, 1), texto)
        self.assertEqual([k for k, (bien, total) in filas.items() if bien != total], [culpable], texto)
        for omitida in omitidas:
            self.assertNotIn(omitida, filas, texto)
            self.assertNotIn("==== " + omitida, texto)


if __name__ == "__main__":
    analizador = argparse.ArgumentParser()
    for opcion in ("--runner", "--program"):
        analizador.add_argument(opcion, required=True)
    ARGS, resto = analizador.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + resto)
