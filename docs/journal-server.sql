CREATE TABLE journal_version (version INTEGER NOT NULL);
CREATE TABLE tests ( kennung TEXT PRIMARY KEY, name TEXT NOT NULL, name_schluessel TEXT NOT NULL, programmteil INTEGER NOT NULL, sachgebiet INTEGER NOT NULL, anzahl INTEGER NOT NULL, art TEXT NOT NULL, plan TEXT, platz TEXT NOT NULL, beginn TEXT NOT NULL);
CREATE TABLE testenden ( test TEXT PRIMARY KEY REFERENCES tests (kennung), zustand TEXT NOT NULL, ende TEXT NOT NULL, richtig INTEGER, falsch INTEGER, prozent INTEGER, bestanden INTEGER);
CREATE INDEX tests_name ON tests (name_schluessel, beginn);
CREATE INDEX tests_beginn ON tests (beginn);
CREATE TABLE antworten ( test TEXT NOT NULL REFERENCES tests (kennung), nummer INTEGER NOT NULL, sachgebiet INTEGER NOT NULL, katalog TEXT NOT NULL, satz INTEGER NOT NULL, fingerabdruck TEXT NOT NULL, gegeben TEXT NOT NULL, richtig TEXT NOT NULL, dauer_ms BIGINT NOT NULL, zeit TEXT NOT NULL, PRIMARY KEY (test, nummer));
CREATE INDEX antworten_frage ON antworten (katalog, satz);
INSERT INTO journal_version (version) VALUES (1);
CREATE TABLE pruefungsplaene ( schluessel TEXT PRIMARY KEY, name TEXT NOT NULL, programmteil INTEGER NOT NULL, anzahl1 INTEGER NOT NULL, anzahl2 INTEGER NOT NULL, anzahl3 INTEGER NOT NULL, anzahl4 INTEGER NOT NULL, zeit_minuten INTEGER NOT NULL, bestehen_prozent INTEGER NOT NULL, antworten_mischen INTEGER NOT NULL, geaendert TEXT NOT NULL);
UPDATE journal_version SET version = 2;
CREATE STATISTICS IF NOT EXISTS antworten_fragen (ndistinct) ON katalog, satz, fingerabdruck FROM antworten;
ANALYZE antworten;
UPDATE journal_version SET version = 3;

DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'strelvano_platz') THEN
    CREATE ROLE strelvano_platz NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'strelvano_lehrer') THEN
    CREATE ROLE strelvano_lehrer NOLOGIN;
  END IF;
END $$;

-- Whether a test is still open, and whether an answer is already there, asked with the
-- owner's rights: a seat cannot read the ends and the finished answers themselves.
CREATE OR REPLACE FUNCTION strelvano_offen(kennung TEXT) RETURNS BOOLEAN
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public
  AS 'SELECT NOT EXISTS (SELECT 1 FROM testenden WHERE test = kennung)';
CREATE OR REPLACE FUNCTION strelvano_antwort_da(kennung TEXT, platz INTEGER) RETURNS BOOLEAN
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public
  AS 'SELECT EXISTS (SELECT 1 FROM antworten WHERE test = kennung AND nummer = platz)';
REVOKE ALL ON FUNCTION strelvano_offen(TEXT), strelvano_antwort_da(TEXT, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION strelvano_offen(TEXT), strelvano_antwort_da(TEXT, INTEGER)
  TO strelvano_platz;

REVOKE ALL ON journal_version, tests, testenden, antworten FROM PUBLIC;
GRANT SELECT ON journal_version TO strelvano_platz, strelvano_lehrer;
-- Rows are only ever added: a seat gets no UPDATE and no DELETE at all.
GRANT SELECT, INSERT ON tests, testenden, antworten TO strelvano_platz;
GRANT SELECT, DELETE ON tests, testenden, antworten TO strelvano_lehrer;

ALTER TABLE tests ENABLE ROW LEVEL SECURITY;
ALTER TABLE testenden ENABLE ROW LEVEL SECURITY;
ALTER TABLE antworten ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS platz_liest ON tests;
DROP POLICY IF EXISTS platz_schreibt ON tests;
DROP POLICY IF EXISTS lehrer ON tests;
DROP POLICY IF EXISTS platz_liest ON testenden;
DROP POLICY IF EXISTS platz_schreibt ON testenden;
DROP POLICY IF EXISTS lehrer ON testenden;
DROP POLICY IF EXISTS platz_liest ON antworten;
DROP POLICY IF EXISTS platz_schreibt ON antworten;
DROP POLICY IF EXISTS lehrer ON antworten;
-- A seat sees the open tests (to continue one) and nothing of a finished one.
CREATE POLICY platz_liest ON tests FOR SELECT TO strelvano_platz
  USING (strelvano_offen(kennung));
CREATE POLICY platz_schreibt ON tests FOR INSERT TO strelvano_platz WITH CHECK (true);
CREATE POLICY platz_liest ON testenden FOR SELECT TO strelvano_platz USING (false);
-- The first end recorded stays; a second one is dropped by the key.
CREATE POLICY platz_schreibt ON testenden FOR INSERT TO strelvano_platz WITH CHECK (true);
CREATE POLICY platz_liest ON antworten FOR SELECT TO strelvano_platz
  USING (strelvano_offen(test));
-- An answer only to an open test; one sent again after its test ended is dropped by the key.
CREATE POLICY platz_schreibt ON antworten FOR INSERT TO strelvano_platz
  WITH CHECK (strelvano_offen(test) OR strelvano_antwort_da(test, nummer));
CREATE POLICY lehrer ON tests TO strelvano_lehrer USING (true);
CREATE POLICY lehrer ON testenden TO strelvano_lehrer USING (true);
CREATE POLICY lehrer ON antworten TO strelvano_lehrer USING (true);

-- Examination plans: every seat reads them, the instructor makes, changes and deletes them.
REVOKE ALL ON pruefungsplaene FROM PUBLIC;
GRANT SELECT ON pruefungsplaene TO strelvano_platz;
GRANT SELECT, INSERT, UPDATE, DELETE ON pruefungsplaene TO strelvano_lehrer;
